/*
 * Builds the shared form of the credentials dialogs and wires its keys. The rows' order decides
 * everything: it sets the Enter chain and which boxes hide their text. The two-box version only
 * packs its arguments into rows and calls the general one.
 */
#include "session/CredentialsLayout.h"

#include "core/ControlEvents.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

void layOutCredentials(QDialog *dialog, QWidget *heading, const QList<CredentialsRow> &rows, QPushButton *ok,
                       QPushButton *cancel)
{
    ok->setObjectName(QStringLiteral("cmdOK"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(dialog);
    if (heading)
        layout->addWidget(heading);
    auto *form = new QFormLayout;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QLineEdit *box = rows[i].box;
        form->addRow(rows[i].caption, box);
        // Only the first box keeps the echo mode its dialog gave it, so a dialog that starts with
        // a password must hide that box itself.
        if (i > 0)
            box->setEchoMode(QLineEdit::Password);
        // With two rows, Enter in row 0 focuses row 1, and Enter in row 1 clicks OK.
        if (i + 1 < rows.size())
            onEnterKey(box, [next = rows[i + 1].box] { next->setFocus(); });
        else
            onEnterKey(box, [ok] { ok->click(); });
    }
    layout->addLayout(form);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);

    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void layOutCredentials(QDialog *dialog, QWidget *heading, const QString &firstCaption, QLineEdit *first,
                       const QString &secondCaption, QLineEdit *second, QPushButton *ok, QPushButton *cancel)
{
    layOutCredentials(dialog, heading, {{firstCaption, first}, {secondCaption, second}}, ok, cancel);
}

} // namespace wms
