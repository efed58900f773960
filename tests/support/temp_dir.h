#pragma once
// A fresh folder per test under the build tree (KORVEL_TEST_TMP), removed afterwards.
#include <QString>
#include <QTemporaryDir>

namespace korvel::test {

QString testTempRoot();

class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

}  // namespace korvel::test
