// main() for test executables that need a QApplication. The profile
// (QSettings) is pointed at a private temporary folder so tests never
// read or change the user's settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    QTemporaryDir settingsDir;
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toUtf8());
    qputenv("XDG_DATA_HOME", (settingsDir.path() + "/data").toUtf8());

    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication::setOrganizationName("VARNE");
    QApplication::setApplicationName("Lorvo_Zeza 8.1");
    QApplication app(argc, argv);
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    // Qt sets the numeric locale from the environment; files must not care.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
