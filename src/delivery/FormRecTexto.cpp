/*
 * Imports an order from text taken from the clipboard. LeTextoImportado parses the text and
 * GravaImportacao writes it. The order window "TFormCadPedDeli" then opens, on the new order's
 * number or empty, and this dialog accepts. An SQL failure or a refusal is shown, leaves the
 * dialog open and answers -1.
 */
#include "delivery/FormRecTexto.h"

#include "delivery/ImportaPedido.h"
#include "foundation/Cadastro.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormRecTexto::TFormRecTexto(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Importar Pedido Zumel"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Importar Pedido Zumel"), this));
    SpeedButton1 = new QPushButton(QStringLiteral("Importar Pedido do Zumel"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({SpeedButton1, SpeedButton2}));
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormRecTexto::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRecTexto::SpeedButton1Click()
{
    const QClipboard* c = QGuiApplication::clipboard();
    // With no clipboard an empty text is imported, so the parser and GravaImportacao decide what
    // happens.
    Importa(c ? c->text() : QString());
}

qint64 TFormRecTexto::Importa(const QString& texto)
{
    // Only GravaImportacao is inside the try, so only its SqlError is caught here.
    const LeituraImportacao leitura = LeTextoImportado(texto);
    ResultadoImportacao r;
    try {
        r = GravaImportacao(leitura, *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return -1;
    }
    if (!r.recusa.isEmpty()) {
        Dialogs::Notice(r.recusa);
        return -1;
    }
    // Warnings do not stop the import. They are shown one per line under the "Pedido importado."
    // heading.
    if (!r.avisos.isEmpty())
        Dialogs::Notice(QStringLiteral("  Pedido importado.  \n") + r.avisos.join(u'\n'));
    // No customer section: the order window starts a new order of its own.
    if (r.pedido > 0)
        Janelas::AbreCom(QStringLiteral("TFormCadPedDeli"), this, {QString::number(r.pedido)});
    else
        Janelas::Abre(QStringLiteral("TFormCadPedDeli"), this);
    // The dialog accepts before returning, so the caller sees it closed along with the order
    // number.
    accept();
    return r.pedido;
}
