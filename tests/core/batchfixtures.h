// SPDX-License-Identifier: MIT
#pragma once

// Message files of Scroll blocks for batch tests, and the frames they encode to.

#include "core/blockinfo.h"
#include "core/messageencoder.h"
#include "core/messagefile.h"

#include <QDir>
#include <gtest/gtest.h>

namespace batchfixtures {

inline QString ScrollLine(const QString &text)
{
    TBlockInfo b;
    b.Kind = btScroll;
    b.Text = text;
    return RenderBlock(b);
}

// A message file of the given block lines in dir.
inline QString MessageIn(const QDir &dir, const QString &name, const QStringList &lines)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(MessageFile::Write(path, {lines, MessageEncoding::SingleByte}));
    return path;
}
// One Scroll block: its frame is 9 bytes plus the text.
inline QString MessageIn(const QDir &dir, const QString &name, const QString &text)
{
    return MessageIn(dir, name, QStringList{ScrollLine(text)});
}

// The frame of one Scroll block as a batch sends it.
inline QByteArray FrameOf(const QString &text, int address, int number, bool urgent = false, int seconds = 0)
{
    TMessageOptions o;
    o.Address = address;
    o.MessageNo = number;
    o.Urgent = urgent;
    o.UrgentSeconds = seconds;
    QByteArray f;
    EXPECT_TRUE(EncodeMessage(f, {ScrollLine(text)}, o));
    return f;
}

} // namespace batchfixtures
