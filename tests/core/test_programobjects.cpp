// SPDX-License-Identifier: MIT
// Where the program finds its glyph pictures: beside itself, or in the shared folder of an
// installed tree, wherever that tree lies.
#include "core/programobjects.h"
#include "core/signpicture.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ZarnGlob;

namespace {

void copyPictures(const QString &to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    for (const char *name : {"Normal.bmp", "Wide.bmp"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMAR_BIN_DIR "/") + QLatin1String(name),
                                to + u'/' + QLatin1String(name)));
}

struct Layout {
    const char *name;
    const char *program;  // folder of the program, under the temporary root
    const char *pictures; // where the pictures lie, or null for nowhere
    const char *expected; // the folder they are read from, or null when they are missing
};

const Layout Layouts[] = {
    {"beside the program", "build/bin", "build/bin", "build/bin/"},
    {"installed under a prefix", "usr/bin", "usr/share/velmar", "usr/share/velmar/"},
    {"unpacked in a home folder", "home/op/velmar/bin", "home/op/velmar/share/velmar",
     "home/op/velmar/share/velmar/"},
    {"both: beside wins", "opt/bin", "opt/bin", "opt/bin/"},
    {"nowhere", "lost/bin", nullptr, nullptr},
};

} // namespace

TEST(GlyphPictureLookup, FindsThePicturesBesideTheProgramOrInShareVelmar)
{
    for (const Layout &l : Layouts) {
        SCOPED_TRACE(l.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString program = root.filePath(QLatin1String(l.program));
        ASSERT_TRUE(QDir().mkpath(program));
        if (l.pictures)
            copyPictures(root.filePath(QLatin1String(l.pictures)));
        if (QLatin1String(l.name) == QLatin1String("both: beside wins"))
            copyPictures(root.filePath(QStringLiteral("opt/share/velmar")));

        SetProgramDir(program);
        EXPECT_EQ(ProgramDir, program + u'/');
        const bool loaded = LoadGlyphPictures();
        if (l.expected) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(GlyphPictureDir(), root.filePath(QLatin1String(l.expected)));
            EXPECT_TRUE(UnusableGlyphPicture().isEmpty());
        } else {
            EXPECT_FALSE(loaded);
            // The report names the program's own folder, where the pictures belong.
            EXPECT_EQ(UnusableGlyphPicture(), program + QStringLiteral("/Normal.bmp"));
        }
    }
    NormalGlyphs = WideGlyphs = QImage();
}
