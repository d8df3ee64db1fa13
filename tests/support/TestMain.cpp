#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
// A modal handler a test armed but never used stays with that test.
class ModalHandlerReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { wms::test::cancelPendingModalHandlers(); }
};
// A long program's part of a run (WMS_TEST_SHARD=i/n, i from 1): its tests in
// the order they run are cut into at most n runs of consecutive tests, the
// costliest run as cheap as such a cut allows, and the program runs the i-th. The costs are the milliseconds each
// test took in a run (WMS_TEST_COSTS, lines "Suite.Test ms" as
// scripts/test-costs writes them from GoogleTest's output); a test without one
// costs the average. Consecutive tests of a suite that keeps one signed-on
// program for its cases share it, where GoogleTest's own sharding (test k to
// part k mod n) would give every part a program of every suite.
void chooseShard()
{
    const QString shard = qEnvironmentVariable("WMS_TEST_SHARD");
    const int slash = shard.indexOf(u'/');
    const int index = shard.left(slash).toInt();
    const int count = shard.mid(slash + 1).toInt();
    if (slash < 0 || count < 1 || index < 1 || index > count)
        return;
    QHash<QString, double> known;
    QFile costs(qEnvironmentVariable("WMS_TEST_COSTS"));
    if (costs.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!costs.atEnd()) {
            const QList<QByteArray> fields = costs.readLine().trimmed().split(' ');
            if (fields.size() == 2)
                known.insert(QString::fromUtf8(fields[0]), fields[1].toDouble());
        }
    double average = 1;
    if (!known.isEmpty()) {
        double sum = 0;
        for (const double ms : std::as_const(known))
            sum += ms;
        average = sum / known.size();
    }
    QStringList names;
    QList<double> weights;
    double total = 0;
    const ::testing::UnitTest *unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const ::testing::TestSuite *suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const ::testing::TestInfo *test = suite->GetTestInfo(j);
            const QString name = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
            names << name;
            weights << known.value(name, average);
            total += weights.last();
        }
    }
    if (names.isEmpty())
        return;
    // The least bound on a part's cost that cuts the tests into at most
    // count runs, each filled in order up to it (found by halving), and the
    // runs it cuts.
    const auto partsWithin = [&weights](double bound) {
        int parts = 1;
        double filled = 0;
        for (const double w : weights) {
            if (filled > 0 && filled + w > bound) {
                ++parts;
                filled = 0;
            }
            filled += w;
        }
        return parts;
    };
    double low = *std::max_element(weights.begin(), weights.end());
    double high = std::max(low, total);
    for (int step = 0; step < 60 && high - low > 1e-6 * high; ++step) {
        const double middle = (low + high) / 2;
        if (partsWithin(middle) <= count)
            high = middle;
        else
            low = middle;
    }
    QStringList mine;
    int part = 1;
    double filled = 0;
    for (int k = 0; k < names.size(); ++k) {
        if (filled > 0 && filled + weights[k] > high) {
            ++part;
            filled = 0;
        }
        filled += weights[k];
        if (part == index)
            mine << names[k];
    }
    // No test of this part: a filter no test matches.
    GTEST_FLAG_SET(filter, mine.isEmpty() ? std::string("-*") : mine.join(u':').toStdString());
}
} // namespace

// Screens need a QApplication; without a display they run offscreen.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalHandlerReset);
    chooseShard();
    QApplication app(argc, argv);
    // No test may wait for a click: boxes that a test does not script are
    // answered with their default button.
    wms::test::ScriptedMessages fallbackMessages;
    wms::test::makeTestDatabasesAside();
    const int result = RUN_ALL_TESTS();
    wms::test::finishTestDatabases();
    return result;
}
