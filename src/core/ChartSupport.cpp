/*
 * Loads the chart module on first demand and gives screens a widget that works with or without it.
 * A ChartArea asks chartSupport once, when it is built, and then either hosts the module's chart
 * or shows a note. The module name and the loaded pointer are shared by the whole program and are
 * used under one mutex.
 */
#include "core/ChartSupport.h"

#include "core/SharedLibrary.h"

#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace wms {

namespace {
QMutex &chartMutex()
{
    static QMutex mutex;
    return mutex;
}
QString &chartModuleName()
{
    static QString name = QStringLiteral("wms_charts");
    return name;
}
ChartSupport *&loadedSupport()
{
    static ChartSupport *support = nullptr;
    return support;
}
} // namespace

ChartSupport *chartSupport(QString *error)
{
    static QString why;
    QMutexLocker lock(&chartMutex());
    // A reference to the shared slot, so the factory's result is kept for later calls. A failed
    // load leaves it null, and the next call tries again.
    ChartSupport *&support = loadedSupport();
    if (!support) {
        using Factory = ChartSupport *(*)();
        if (const auto factory = reinterpret_cast<Factory>(
                SharedLibrary::moduleFunction(chartModuleName(), "wms_chart_support", &why)))
            support = factory();
    }
    if (!support && error)
        *error = QStringLiteral("Charts are not installed: ") + why;
    return support;
}

void setChartModule(const QString &name)
{
    QMutexLocker lock(&chartMutex());
    chartModuleName() = name;
    // Only the pointer is forgotten: chart areas already built go on using the support they hold.
    loadedSupport() = nullptr;
}

ChartArea::ChartArea(QWidget *parent)
    : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    QString why;
    m_support = chartSupport(&why);
    if (m_support) {
        m_chart = m_support->newChart(this);
        box->addWidget(m_chart);
    } else {
        m_missing = QStringLiteral("Charts are not installed.");
        auto *note = new QLabel(m_missing, this);
        note->setToolTip(why);
        note->setObjectName(QStringLiteral("lblChartMissing"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        box->addWidget(note);
    }
}

void ChartArea::draw(const ChartDescription &description)
{
    // Stored even without the module, so description() answers the same either way.
    m_description = description;
    if (m_support)
        m_support->draw(m_chart, m_description);
}

} // namespace wms

#include "moc_ChartSupport.cpp"
