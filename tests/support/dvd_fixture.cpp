/*
 * Builds a small NTSC DVD folder with ffmpeg, spumux and dvdauthor, then keeps it so later calls
 * and other test programs can reuse it. The public entry point checks for a marker file, takes a
 * lock and starts the build, writing the marker last. The build draws overlay pictures, writes the
 * XML scripts, renders the menu and titles, adds subpictures and finally authors the disc. The
 * steps hand their results on as files with fixed names in one working folder, so their order
 * matters.
 */
#include "tests/support/dvd_fixture.h"

#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace korvel::test {

namespace {

// Bump when the disc's layout changes so stale copies in old build trees are not reused.
constexpr auto kVersion = "dvd-fixture-3";

// These rectangles feed the overlay pictures, the painted menu background and the button XML
// alike, so what is seen and what can be selected stay in line.
const QRect kButtons[] = {
    QRect(DvdFixture::kMenuButtons[0][0], DvdFixture::kMenuButtons[0][1], DvdFixture::kMenuButtons[0][2],
          DvdFixture::kMenuButtons[0][3]),
    QRect(DvdFixture::kMenuButtons[1][0], DvdFixture::kMenuButtons[1][1], DvdFixture::kMenuButtons[1][2],
          DvdFixture::kMenuButtons[1][3])};

// spumux wants paletted pictures with at most four colours; index 0 is see-through.
bool writeOverlay(const QString &path, QColor colour, const QList<QRect> &boxes)
{
    // With Indexed8, fill and setPixel take colour table indexes: 0 is the background, 1 the given
    // colour. Boxes have to lie within 720x480.
    QImage image(720, 480, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), colour.rgba()});
    image.fill(0);
    for (const QRect &box : boxes) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                image.setPixel(x, y, 1);
    }
    return image.save(path, "PNG");
}

// Runs one tool to its end in dir and succeeds only on a normal exit with code 0. The stdin and
// stdout names are relative to dir; spumux needs them because it works as a filter from one stream
// to another. On failure the error holds the tool's stderr, which a redirected stdout leaves
// untouched.
bool run(const QString &program, const QStringList &args, const QString &dir, QString *error,
         const QString &stdinFile = {}, const QString &stdoutFile = {})
{
    QProcess p;
    p.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // dvdauthor and spumux take the TV system from here when a stream does not say it.
    env.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("NTSC"));
    p.setProcessEnvironment(env);
    if (!stdinFile.isEmpty())
        p.setStandardInputFile(dir + QLatin1Char('/') + stdinFile);
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(dir + QLatin1Char('/') + stdoutFile);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        *error = program + QStringLiteral(" is not installed");
        return false;
    }
    // A tool gets two minutes. After a timeout it is still running, and the QProcess destructor
    // kills it on return.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    return true;
}

// One title: a moving test picture with two tone tracks (440 Hz first, 880 Hz second).
QStringList titleArgs(const QString &picture, int seconds, const QString &out)
{
    const QString d = QString::number(seconds);
    // The inputs are numbered in order: 0 the picture, 1 the 440 Hz tone, 2 the 880 Hz tone.
    // Without the explicit maps ffmpeg would pick a single audio stream, and the order of the maps
    // sets the order of the tracks.
    return {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), picture + QStringLiteral("=s=720x480:r=30000/1001:d=") + d,
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=f=440:r=48000:d=") + d,
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=f=880:r=48000:d=") + d,
            QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("1:a"),
            QStringLiteral("-map"), QStringLiteral("2:a"),
            QStringLiteral("-target"), QStringLiteral("ntsc-dvd"), QStringLiteral("-b:v"), QStringLiteral("1500k"),
            QStringLiteral("-aspect"), QStringLiteral("4:3"), QStringLiteral("-ac"), QStringLiteral("2"), out};
}

QStringList menuArgs()
{
    QString boxes;
    for (const QRect &b : kButtons) {
        // The white box is inset by 4 pixels on each side, hence 8 off the width and height. The
        // overlay covers the full rectangle, so its colour also shows as a rim around the box.
        boxes += QStringLiteral(",drawbox=x=%1:y=%2:w=%3:h=%4:color=white:t=fill")
                     .arg(b.x() + 4).arg(b.y() + 4).arg(b.width() - 8).arg(b.height() - 8);
    }
    // The silent source has no end of its own, so the one-second limit is what stops the encode.
    return {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("color=c=navy:s=720x480:r=30000/1001:d=1") + boxes,
            QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("anullsrc=r=48000:cl=stereo"),
            QStringLiteral("-t"), QStringLiteral("1"),
            QStringLiteral("-target"), QStringLiteral("ntsc-dvd"), QStringLiteral("-b:v"), QStringLiteral("1500k"),
            QStringLiteral("-aspect"), QStringLiteral("4:3"), QStringLiteral("menu_bg.mpg")};
}

QString buttonXml()
{
    QString xml;
    const char *names[] = {"b1", "b2"};
    // The first button leads down to b2 and the second up to b1. These names must match the
    // buttons in the dvdauthor script, which ties them to titles.
    const char *moves[] = {R"(down="b2")", R"(up="b1")"};
    for (int i = 0; i < 2; ++i) {
        const QRect &b = kButtons[i];
        // QRect::right() and bottom() name the last pixel inside, while x1 and y1 are written as
        // the edge just past it: a box at x 100 with width 50 has right() 149 and gives x1 = 150.
        xml += QStringLiteral(R"(<button name="%1" x0="%2" y0="%3" x1="%4" y1="%5" %6/>)")
                   .arg(QLatin1String(names[i])).arg(b.left()).arg(b.top())
                   .arg(b.right() + 1).arg(b.bottom() + 1).arg(QLatin1String(moves[i]));
    }
    return xml;
}

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Chapter marks are seconds from the title's start, the first one at 0. Three chapters give 0,
// then one and two times kChapterSeconds; a count of one gives just 0.
QString chapterList(int chapters)
{
    QStringList marks{QStringLiteral("0")};
    for (int c = 1; c < chapters; ++c)
        marks << QStringLiteral("%1.0").arg(c * DvdFixture::kChapterSeconds);
    return marks.join(QLatin1Char(','));
}

bool build(const QString &dir, QString *error)
{
    const QList<QRect> buttons(std::begin(kButtons), std::end(kButtons));
    // A light box low in the picture stands in for subtitle text.
    if (!writeOverlay(dir + QStringLiteral("/hl.png"), QColor(255, 0, 0), buttons)
        || !writeOverlay(dir + QStringLiteral("/sel.png"), QColor(255, 255, 0), buttons)
        || !writeOverlay(dir + QStringLiteral("/sub.png"), QColor(255, 255, 255),
                         {QRect(DvdFixture::kSubtitleBox[0], DvdFixture::kSubtitleBox[1],
                                DvdFixture::kSubtitleBox[2], DvdFixture::kSubtitleBox[3])})) {
        *error = QStringLiteral("cannot write overlay pictures");
        return false;
    }
    // The highlight and select pictures are named relative to the working folder, which is where
    // run() starts spumux.
    const QString menuXml = QStringLiteral(
        R"(<subpictures format="NTSC"><stream><spu start="00:00:00.00" force="yes" highlight="hl.png" select="sel.png">)")
        + buttonXml() + QStringLiteral("</spu></stream></subpictures>\n");
    // One subtitle a second, so a stream chosen mid-title shows within a second.
    QString subXml = QStringLiteral(R"(<subpictures format="NTSC"><stream>)");
    // Each subtitle shows for 0.9 s and leaves a 0.1 s gap before the next: second 7 runs from
    // 07.00 to 07.90. The minutes are fixed at 00, so this holds for titles of up to 60 seconds.
    for (int second = 0; second < DvdFixture::kTitleSeconds[1]; ++second) {
        subXml += QStringLiteral(R"(<spu start="00:00:%1.00" end="00:00:%1.90" image="sub.png"/>)")
                      .arg(second, 2, 10, QLatin1Char('0'));
    }
    subXml += QStringLiteral("</stream></subpictures>\n");
    QString titles;
    for (int t = 0; t < DvdFixture::kTitles; ++t) {
        // The file names t1s.mpg and t2s.mpg are the spumux outputs made below. The tool chain
        // renders two titles, so raising kTitles needs further steps there. When a title ends, its
        // post command goes back to the menu.
        titles += QStringLiteral(R"(<pgc><vob file="t%1s.mpg" chapters="%2"/><post>call menu;</post></pgc>)")
                      .arg(t + 1).arg(chapterList(DvdFixture::kChapters[t]));
    }
    // Inserting the disc jumps to the menu, which pauses without limit until a button starts title
    // 1 or 2. The audio entries follow the stream order from titleArgs(): the 440 Hz tone is
    // tagged en, the 880 Hz tone fr.
    const QString authorXml = QStringLiteral(
        R"(<dvdauthor dest="DVD"><vmgm><fpc>jump titleset 1 menu;</fpc></vmgm><titleset>)"
        R"(<menus><video format="ntsc" aspect="4:3"/><pgc entry="root"><vob file="menu.mpg" pause="inf"/>)"
        R"(<button name="b1">jump title 1;</button><button name="b2">jump title 2;</button></pgc></menus>)"
        R"(<titles><video format="ntsc" aspect="4:3"/><audio lang="en"/><audio lang="fr"/><subpicture lang="en"/>)")
        + titles + QStringLiteral("</titles></titleset></dvdauthor>\n");
    if (!writeText(dir + QStringLiteral("/menu.xml"), menuXml) || !writeText(dir + QStringLiteral("/sub.xml"), subXml)
        || !writeText(dir + QStringLiteral("/dvd.xml"), authorXml)) {
        *error = QStringLiteral("cannot write tool scripts");
        return false;
    }
    const QString ffmpeg = QStringLiteral("ffmpeg");
    const QString spumux = QStringLiteral("spumux");
    const QStringList spuArgs{QStringLiteral("-m"), QStringLiteral("dvd")};
    // Each step reads files made by earlier ones, and the && chain stops at the first failure,
    // leaving that tool's message in error. Both titles get the same subtitle script; dvdauthor
    // comes last because it needs the multiplexed menu and titles.
    return run(ffmpeg, menuArgs(), dir, error)
        && run(ffmpeg, titleArgs(QStringLiteral("testsrc"), DvdFixture::kTitleSeconds[0], QStringLiteral("t1.mpg")), dir, error)
        && run(ffmpeg, titleArgs(QStringLiteral("smptebars"), DvdFixture::kTitleSeconds[1], QStringLiteral("t2.mpg")), dir, error)
        && run(spumux, spuArgs + QStringList{QStringLiteral("menu.xml")}, dir, error, QStringLiteral("menu_bg.mpg"), QStringLiteral("menu.mpg"))
        && run(spumux, spuArgs + QStringList{QStringLiteral("sub.xml")}, dir, error, QStringLiteral("t1.mpg"), QStringLiteral("t1s.mpg"))
        && run(spumux, spuArgs + QStringList{QStringLiteral("sub.xml")}, dir, error, QStringLiteral("t2.mpg"), QStringLiteral("t2s.mpg"))
        && run(QStringLiteral("dvdauthor"), {QStringLiteral("-x"), QStringLiteral("dvd.xml")}, dir, error);
}

}  // namespace

// Returns the disc folder, or an empty string on failure; error may be null.
QString DvdFixture::folder(QString *error)
{
    QString ignored;
    QString *why = error ? error : &ignored;
    const QString root = testTempRoot() + QLatin1Char('/') + QLatin1String(kVersion);
    const QString disc = root + QStringLiteral("/DVD");
    const QString done = root + QStringLiteral("/complete");
    // The marker means a finished build, so this common case needs no lock.
    if (QFile::exists(done))
        return disc;

    // Test programs may run side by side: one builds, the others wait and reuse it.
    QLockFile lock(root + QStringLiteral(".lock"));
    // Waits up to five minutes for another builder. The lock file sits beside the root folder, not
    // in it, because the root is deleted below.
    if (!lock.tryLock(300000)) {
        *why = QStringLiteral("cannot lock the DVD fixture");
        return {};
    }
    // Another program may have finished the disc while this one waited for the lock.
    if (QFile::exists(done))
        return disc;
    // Without the marker, whatever is here comes from a build that did not finish, so start from
    // an empty folder.
    QDir(root).removeRecursively();
    if (!QDir().mkpath(root) || !build(root, why))
        return {};
    for (const char *scratch : {"menu_bg.mpg", "menu.mpg", "t1.mpg", "t2.mpg", "t1s.mpg", "t2s.mpg"})
        QFile::remove(root + QLatin1Char('/') + QLatin1String(scratch));
    // The marker is written last, once the main IFO file is seen to exist, so a build cut off
    // earlier is redone by the next call.
    if (!QFile::exists(disc + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO")) || !writeText(done, QStringLiteral("1\n"))) {
        *why = QStringLiteral("dvdauthor made no VIDEO_TS");
        return {};
    }
    return disc;
}

}  // namespace korvel::test
