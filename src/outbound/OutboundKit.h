#pragma once

// Small screen helpers of the outbound screens: named buttons and frames,
// and the text boxes of a dialog opened by form name.

#include "core/ScreenKit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QString>

namespace wms::outbound {

// A named push button with its caption and (when given) its tooltip.
inline QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip = {})
{
    auto *b = makeNamed<QPushButton>(parent, QString::fromLatin1(name));
    b->setText(caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// A calendar button ("...") says which date it chooses.
inline void labelDateButton(QPushButton *b, const QString &dateName)
{
    describeButton(b, QStringLiteral("Choose ") + dateName);
}

// A named frame with its caption.
inline QGroupBox *frame(QWidget *parent, const char *name, const QString &caption = {})
{
    auto *g = makeNamed<QGroupBox>(parent, QString::fromLatin1(name));
    g->setTitle(caption);
    return g;
}

// Puts a text into a dialog's text box or combo box of that name; a dialog
// without it is left as it is.
inline void setChildText(QWidget *form, const char *name, const QString &text)
{
    if (auto *e = form->findChild<QLineEdit *>(QString::fromLatin1(name)))
        e->setText(text);
    else if (auto *c = form->findChild<QComboBox *>(QString::fromLatin1(name)))
        c->setCurrentText(text);
}

// The text of a dialog's text box or combo box of that name; empty when it has none.
inline QString childText(QWidget *form, const char *name)
{
    if (auto *e = form->findChild<QLineEdit *>(QString::fromLatin1(name)))
        return e->text();
    if (auto *c = form->findChild<QComboBox *>(QString::fromLatin1(name)))
        return c->currentText();
    return QString();
}

// A named up-down control that only steps: each press hands "up" or "down"
// to the handler and the control goes back to 0 (the box beside it holds
// the value).
template <typename Handler>
QSpinBox *upDown(QWidget *parent, const QString &name, QObject *context, Handler pressed)
{
    auto *arrows = makeNamed<QSpinBox>(parent, name);
    arrows->setRange(-1, 1);
    arrows->setValue(0);
    arrows->setButtonSymbols(QSpinBox::UpDownArrows);
    arrows->setFixedWidth(22);
    QObject::connect(arrows, &QSpinBox::valueChanged, context, [arrows, pressed](int step) {
        if (step == 0)
            return;
        {
            QSignalBlocker block(arrows);
            arrows->setValue(0);
        }
        pressed(step > 0);
    });
    return arrows;
}

} // namespace wms::outbound
