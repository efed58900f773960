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
    QColor engraveShadow; // the edge an engraved caption casts: dark on dark metal, light on light
    QColor accent;        // trim lines
    QColor chromeLight;   // polished trim (the emblem ring), lit side
    QColor chromeMid;
    QColor chromeDark;
    QColor thumbTop;      // seek and slider thumbs
    QColor thumbMid;
    QColor thumbBottom;
};

Palette darkSteel();   // first skin, video tool bar, tiles
Palette blueSteel();   // second skin
Palette dvdSteel();    // velmo-dvd
Palette goldSteel();   // third skin "光辉岁月": the first skin's layout in warm gold
Palette lightSilver(); // fourth skin "典雅之选": the second skin's layout in light silver
Palette silver();      // the settings window: light metal under black captions

}  // namespace korvel::forge
