/*
 * Puts off making the two toolbar extension icons until something asks about them. standardIcon
 * wraps an engine that holds the base style, the icon wanted and the layout direction. Drawing,
 * size, name and null queries all go through icon(), which fetches the real icon once and keeps
 * it. Other icons go straight to QProxyStyle.
 */
#include "core/DeferredIconStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace wms {

namespace {

// An icon that asks the style for the real one the first time it is needed.
class DeferredIconEngine final : public QIconEngine
{
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Even a null check loads the real icon, since only the style can tell.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("wms.deferred"); }
    // The copy carries an icon already loaded; one copied earlier fetches its own.
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_loaded) {
            // Set before the style is asked, so an empty result, or a style already gone, is not
            // tried again.
            m_loaded = true;
            QStyleOption option;
            option.direction = m_direction;
            if (m_style)
                m_icon = m_style->standardIcon(m_which, &option);
        }
        return m_icon;
    }

    // Turns null if the style is destroyed before the first use.
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) {
        // Read now, because the caller's option may be gone when the icon is first drawn.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        // The base style, not this one: asking this one would return another deferred icon,
        // without end.
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, direction));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace wms
