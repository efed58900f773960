#pragma once
// The colours of one skin family. Every picture of a skin is drawn from one palette so the pieces
// match; the dark steel palette is the house look.
#include <QColor>

namespace korvel::forge {

struct Palette {
    QColor bodyLight;     // brushed metal, top
    QColor bodyMid;
    QColor bodyDark;      // brushed metal, bottom
    QColor rim;           // the dark outer edge
    QColor highlight;     // bevel highlight
    QColor shadow;        // bevel shadow
    QColor buttonTop;     // raised button face
    QColor buttonBottom;
    QColor pressedTop;    // pressed button face
    QColor pressedBottom;
    QColor glyph;         // icons and captions on buttons
    QColor lit;           // lit icons, LCD texts
    QColor glassTop;      // display glass
    QColor glassBottom;
    QColor engrave;       // small captions engraved in the metal
    QColor accent;        // trim lines
};

Palette darkSteel();   // first skin, video tool bar, tiles
Palette blueSteel();   // second skin
Palette dvdSteel();    // velmo-dvd
Palette goldSteel();   // preview of the skin entry "光辉岁月"
Palette ivorySteel();  // preview of the skin entry "典雅之选"
Palette silver();      // the settings window: light metal under black captions

}  // namespace korvel::forge
