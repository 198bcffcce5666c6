// SPDX-License-Identifier: MIT
// Every seed of the fuzz corpora and every input that once broke a reader, run through the same
// target bodies as the fuzzers, so a fixed fault stays fixed in the normal test run.
#include "targets/fuzztargets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class FuzzReplay : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzReplay, CorpusAndRegressionsPass)
{
    const fuzz::NamedTarget target = GetParam();
    int inputs = 0;
    for (const char *kind : {"corpus", "regressions"}) {
        const QDir dir(
            QStringLiteral(VELMAR_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(target.name)));
        for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(info.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << info.filePath().toStdString();
            const QByteArray bytes = f.readAll();
            std::string failure;
            fuzz::SetFailureHandler([&](const std::string &what) { failure = what; });
            target.run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            fuzz::SetFailureHandler({});
            EXPECT_TRUE(failure.empty()) << info.filePath().toStdString() << ": " << failure;
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seeds for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
