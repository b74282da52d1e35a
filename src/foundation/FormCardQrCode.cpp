/*
 * A dialog that shows the stored server IP, WiFi network and WiFi password when it opens, and on
 * "Gerar QrCode" checks the typed values, saves them and previews the QR code sheet for the typed
 * table. If reading fails, the error is shown and the fields stay empty. If the check or the save
 * fails, the click stops before the sheet is built, so a sheet is only previewed for values that
 * were just written.
 */
#include "foundation/FormCardQrCode.h"

#include "foundation/Cardapio.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormCardQrCode::TFormCardQrCode(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gerar QrCode para Mesa"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    form->addRow(QStringLiteral("IP do Servidor"), Edit1);
    form->addRow(QStringLiteral("Rede WIFI"), Edit2);
    form->addRow(QStringLiteral("Senha WIFI"), Edit3);
    form->addRow(QStringLiteral("Mesa"), Edit4);
    lay->addLayout(form);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Gerar QrCode"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);
    // Neither button is autoDefault, so Enter typed in a field does not press one of them by
    // itself.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCardQrCode::BitBtn1Click);
    // "Retornar" closes the dialog with the accepted result and writes nothing.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    try {
        const Cardapio::Rede r = Cardapio::LeRede(*Logon);
        Edit1->setText(r.ip);
        Edit2->setText(r.wifi);
        Edit3->setText(r.senha);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormCardQrCode::BitBtn1Click()
{
    // The table typed in "Mesa" is not part of the saved values; it only reaches the sheet.
    const Cardapio::Rede r{Edit1->text(), Edit2->text(), Edit3->text()};
    // The driver would cut a long value silently: refuse it before writing.
    const QString longo = Cardapio::ConfereRede(r);
    if (!longo.isEmpty()) {
        Dialogs::Notice(longo);
        return;
    }
    try {
        Cardapio::GravaRede(*Logon, r);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // The sheet is built from the same values that were just saved, plus the table text as typed.
    Cardapio::FolhaQrCode(r, Edit4->text())->Visualiza(this);
}
