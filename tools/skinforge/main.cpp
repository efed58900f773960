// skinforge <outdir>            writes every skin picture, mask, pointer and icon of both programs
// skinforge --preview <outdir>  renders contact sheets of all of them for a person to look at
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "tools/skinforge/captions.h"
#include "tools/skinforge/forge_all.h"
#include "tools/skinforge/forge_output.h"
#include "tools/skinforge/preview.h"

int main(int argc, char **argv)
{
    // Drawing needs no screen; the offscreen platform keeps the output the same everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool preview = !args.isEmpty() && args.first() == QLatin1String("--preview");
    const QStringList rest = preview ? args.mid(1) : args;
    if (rest.size() != 1) {
        std::fprintf(stderr, "usage: skinforge [--preview] <outdir>\n");
        return 2;
    }
    if (!korvel::forge::loadCaptionFont()) {
        std::fprintf(stderr, "skinforge: the font WenQuanYi Micro Hei (fonts-wqy-microhei) is missing\n");
        return 1;
    }
    korvel::forge::ForgeOutput out(preview ? QString() : rest.first());
    korvel::forge::forgeAll(out);
    if (preview && !korvel::forge::writePreview(out, rest.first()))
        return 1;
    if (!out.ok())
        return 1;
    std::printf("skinforge: %zu pictures %s %s\n", out.pictures().size(), preview ? "previewed in" : "written to",
                qPrintable(rest.first()));
    return 0;
}
