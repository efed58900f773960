/*
 * Creates the root folder for test data on demand and places uniquely named temporary folders
 * under it.
 */
#include "tests/support/temp_dir.h"

#include <QDir>

namespace korvel::test {

QString testTempRoot()
{
    QString root = qEnvironmentVariable("KORVEL_TEST_TMP");
    if (root.isEmpty())
        root = QDir::tempPath() + QStringLiteral("/korvel-tests");
    QDir().mkpath(root);
    return root;
}

TempDir::TempDir() : dir_(testTempRoot() + QStringLiteral("/t-XXXXXX")) {}

}  // namespace korvel::test
