// SPDX-License-Identifier: MIT
#include "previewexport.h"

#include "gifanimation.h"
#include "previewengine.h"
#include "programobjects.h"
#include "signpicture.h"

#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace {

QList<QRgb> coloursOf(const QImage &a, const QImage &b)
{
    QSet<QRgb> set;
    for (const QImage &image : {a, b})
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                set.insert(line[x]);
        }
    QList<QRgb> colours(set.begin(), set.end());
    std::sort(colours.begin(), colours.end());
    return colours;
}

} // namespace

bool ExportPreviewGif(QStringList lines, const TPreviewExportOptions &options, const QString &path,
                      QString *error, qint64 *ticks)
{
    const QString unusable = UnusableGlyphPicture();
    if (!unusable.isEmpty()) {
        if (error)
            *error = QStringLiteral("the glyph picture \"%1\" is missing or unreadable").arg(unusable);
        return false;
    }
    TSignPicture picture;
    TPreviewEngine engine(picture, lines);
    engine.SetSignWidth(options.SignWidth);
    picture.Prepare(ZarnGlob::NormalGlyphs, ZarnGlob::WideGlyphs, engine.SignWidth());

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    // Every pixel of a recorded frame comes from the strips: Start blanks the whole display first.
    const QImage &image = picture.Image();
    TGifAnimation gif(file, image.size(), options.Scale,
                      coloursOf(ZarnGlob::NormalGlyphs.convertToFormat(QImage::Format_RGB32),
                                ZarnGlob::WideGlyphs.convertToFormat(QImage::Format_RGB32)));

    const int tickMs = PreviewTickMs(options.DelayMs);
    engine.Start();
    picture.TakeChanged();
    QImage frame = image;
    qint64 count = 0;
    bool ok = true;
    // The picture after each tick stands until the next one; the run ends on a tick that
    // changes nothing, so the last picture has been recorded by then.
    for (;;) {
        ok = gif.AddFrame(frame, tickMs);
        if (!ok)
            break;
        engine.Tick();
        ++count;
        if (!engine.Running())
            break;
        if (picture.TakeChanged())
            frame = image;
    }
    QString reason;
    ok = gif.Finish(&reason) && ok;
    // commit() alone misses a failure to write the last buffered bytes.
    if (ok && (!file.flush() || !file.commit())) {
        ok = false;
        reason = file.errorString();
    }
    if (!ok) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("cannot write \"%1\": %2").arg(path, reason);
        return false;
    }
    if (ticks)
        *ticks = count;
    return true;
}
