#include "session/CredentialsLayout.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

void layOutCredentials(QDialog *dialog, QWidget *heading, const QString &firstCaption, QLineEdit *first,
                       const QString &secondCaption, QLineEdit *second, QPushButton *ok, QPushButton *cancel)
{
    second->setEchoMode(QLineEdit::Password);
    ok->setObjectName(QStringLiteral("cmdOK"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(dialog);
    if (heading)
        layout->addWidget(heading);
    auto *form = new QFormLayout;
    form->addRow(firstCaption, first);
    form->addRow(secondCaption, second);
    layout->addLayout(form);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);

    QObject::connect(first, &QLineEdit::returnPressed, second, qOverload<>(&QWidget::setFocus));
    QObject::connect(second, &QLineEdit::returnPressed, ok, &QPushButton::click);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

} // namespace wms
