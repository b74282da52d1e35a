/*
 * Dispatches a delivery comanda: it takes a deliverer, a delivery time, notes, an optional
 * customer and a fee, and confirms them as a Despacho. The opener fills the hidden comanda, the
 * customer line and the items total before showing it. Confirmar hands the fields to
 * MontaDespacho, then either writes them with GravaDespacho and ConcluiDespacho or, when
 * GravaAoConfirmar is false, only hands the result back in Confirmado. The customer search and the
 * neighbourhood picker both answer through the shared CodigoEscolhido, which each clears before
 * opening its window.
 */
#include "closing/FormDelivere.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/FormBusca.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

TFormDelivere::TFormDelivere(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Deliverey"));
    auto* lay = new QVBoxLayout(this);
    // The next control number is fixed when the window is built, and it is the one ConcluiDespacho
    // stores.
    Label8 = new QLabel(ProximoControle(), this);
    Label8->setAlignment(Qt::AlignRight);
    lay->addWidget(Label8);

    auto* form = new QFormLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    form->addRow(QStringLiteral("Selecione o entregador"), ComboBox1);
    Label3 = new QLabel(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("Clientes"));
    SpeedButton1->setToolTip(QStringLiteral("Localiza cliente pelo Nome"));
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(Label3, 1);
    cliente->addWidget(SpeedButton1);
    form->addRow(QStringLiteral("Nome do Cliente"), cliente);
    Label5 = new QLabel(this);
    form->addRow(QStringLiteral("Valor da Comanda"), Label5);
    MaskEdit1 = new QLineEdit(this);
    // A masked hh:mm field, started at the current clock time.
    Cadastro::CampoMascara(MaskEdit1, QStringLiteral("90:00;_"));
    MaskEdit1->setText(Relogio::HoraAgora().toString(QStringLiteral("HH:mm")));
    form->addRow(QStringLiteral("Hora para Entrega"), MaskEdit1);
    lay->addLayout(form);

    lay->addWidget(new QLabel(QStringLiteral("Observação"), this));
    QLineEdit** notas[] = {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
    for (QLineEdit** n : notas) {
        *n = new QLineEdit(this);
        Maiusculas(*n);
        lay->addWidget(*n);
    }
    BitBtn3 = new QPushButton(QStringLiteral("&Selecionar bairro"), this);
    lay->addWidget(BitBtn3);
    auto* taxa = new QFormLayout;
    // Starts at the fee saved by the last dispatch.
    Edit1 = new QLineEdit(UltimaTaxa(), this);
    taxa->addRow(QStringLiteral("Despesas Entregador"), Edit1);
    lay->addLayout(taxa);
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("C&ancelar"), this);
    BitBtn2->hide();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);
    Edit7 = new QLineEdit(this);
    Edit7->hide();

    // Cleared so that an earlier window's choice is not read back; it is set again only on
    // confirmation.
    EntregadorEscolhido.clear();
    try {
        ComboBox1->addItems(Entregadores(*Logon));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);

    EnterMoveFoco(ComboBox1, MaskEdit1);
    EnterMoveFoco(MaskEdit1, Edit2);
    // Enter on any note line jumps straight to the neighbourhood button.
    for (QLineEdit* n : {Edit2, Edit3, Edit4, Edit5, Edit6})
        EnterMoveFoco(n, BitBtn3);
    EnterMoveFoco(Edit1, BitBtn1);
    Cadastro::CampoNumero(Edit1, kLegendaTaxaDespacho, Cadastro::TipoNumero::Dinheiro, kFaixaTaxa);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormDelivere::SpeedButton1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormDelivere::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDelivere::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TFormDelivere::Observacoes() const
{
    return {Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text()};
}

void TFormDelivere::SpeedButton1Click()
{
    CodigoEscolhido.clear();
    {
        TFormBusca busca(this);
        // The search window is destroyed at the end of this block, before its answer is read.
        Modal::Run(busca);
    }
    bool ok = false;
    const int codigo = CodigoEscolhido.trimmed().toInt(&ok);
    // A cancelled or non-numeric search leaves the customer and Label3 unchanged.
    if (!ok)
        return;
    QString nome;
    try {
        nome = Logon->Valor(QStringLiteral("select first 1 nome from clientes where codigo = ? order by id"), {codigo})
                   .toString();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // Stored with the dispatch, so that leaving the window unconfirmed changes nothing.
    cliente_ = codigo;
    // The line is rebuilt from the comanda number, which replaces any customer name picked
    // earlier.
    Label3->setText(Edit7->text() + QStringLiteral(" - ") + nome);
}

void TFormDelivere::BitBtn3Click()
{
    CodigoEscolhido.clear();
    if (!Janelas::AbreCom(QStringLiteral("TFormTaxaEnt"), this, {QStringLiteral("Selecione")}))
        return;
    // Whatever the neighbourhood window leaves in CodigoEscolhido becomes the fee text; an empty
    // answer keeps the typed fee.
    if (!CodigoEscolhido.isEmpty())
        Edit1->setText(CodigoEscolhido);
    Edit1->setFocus();
}

void TFormDelivere::BitBtn1Click()
{
    QString recusa;
    auto d = MontaDespacho(Edit7->text(), ComboBox1->currentText(), MaskEdit1->text(), Edit1->text(),
                           Label5->text(), Label3->text(), Observacoes(), Label8->text(), Relogio::Hoje(),
                           &recusa);
    if (!d) {
        Dialogs::Notice(recusa);
        return;
    }
    // The picked customer is attached here because MontaDespacho does not take it; with none
    // picked, CLIENTE is not written.
    d->cliente = cliente_;
    // One dispatch per window: a second click must not store another row.
    BitBtn1->setEnabled(false);
    if (!GravaAoConfirmar) {
        // The settings files are left to the opener's ConcluiDespacho after its own commit.
        Confirmado = d;
        EntregadorEscolhido = d->entregadorTexto;
        accept();
        return;
    }
    try {
        if (const QString r = GravaDespacho(*d, *Logon); !r.isEmpty()) {
            BitBtn1->setEnabled(true);
            Dialogs::Notice(r);
            return;
        }
    } catch (const SqlError&) {
        // A write failure enables Confirmar again, so the user can correct the fields and retry.
        BitBtn1->setEnabled(true);
        Dialogs::Notice(QStringLiteral("|       Houve erro no preenchimento       |"));
        return;
    }
    Confirmado = d;
    const QString erro = ConcluiDespacho(*d);
    // The rows are already stored, so a settings file error is only shown, and the window still
    // closes as accepted.
    if (!erro.isEmpty())
        Dialogs::Error(erro);
    accept();
}
