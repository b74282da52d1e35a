/*
 * Picks one customer by code, typed or found through the search window, and prints or previews
 * that customer's statement. Leaving the code field looks the name up into Label2, and the search
 * button fills both the code and the name. BitBtn1Click loads the statement lines with
 * ExtratoCliente into TabBalancete. It hands them to the 40- or 80-column page class according to
 * RadioGroup2, and RadioGroup1 chooses printer or preview through ImprimeOuVisualiza.
 */
#include "finance/FormRelEmi.h"

#include "closing/Campos.h"
#include "finance/FormRelREmiQui.h"
#include "finance/FormRelREmiQui40.h"
#include "finance/FormRelRBaiQui.h"
#include "foundation/Cadastro.h"
#include "foundation/FormBusca.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormRelEmi::TFormRelEmi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Relatório por cliente :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Relatório por Cliente"), this));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Codigo do Cliente"), this));
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    linha->addWidget(Edit1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    linha->addWidget(SpeedButton1);
    lay->addLayout(linha);
    Label2 = new QLabel(QStringLiteral("Cliente"), this);
    lay->addWidget(Label2);
    RadioGroup1 = new Cadastro::RadioGroup(QStringLiteral("Opção"),
                                           {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 2,
                                           this);
    // Index 1 is "Video/Impressora", so preview is the default; RadioGroup2 below likewise
    // defaults to "80 colunas".
    RadioGroup1->SetItemIndex(1);
    lay->addWidget(RadioGroup1);
    RadioGroup2 = new Cadastro::RadioGroup(QStringLiteral("| Tipo Relatório |"),
                                           {QStringLiteral("40 colunas"), QStringLiteral("80 colunas")}, 2, this);
    RadioGroup2->SetItemIndex(1);
    lay->addWidget(RadioGroup2);
    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    EnterMoveFoco(Edit1, BitBtn1);
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormRelEmi::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormRelEmi::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormRelEmi::Edit1Exit()
{
    // A code that does not read as an integer gets the same notice as an unknown customer, without
    // any query.
    const auto codigo = NumeroInteiro(Edit1->text());
    try {
        const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt;
        if (!nome)
            Dialogs::Notice(QStringLiteral("|      Não Localizado       |"));
        else
            Label2->setText(*nome);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormRelEmi::SpeedButton1Click()
{
    // Cleared first, so a search closed without a choice leaves it empty, which blanks both the
    // code field and the name.
    CodigoEscolhido.clear();
    TFormBusca busca(this);
    Modal::Run(busca);
    const auto codigo = NumeroInteiro(CodigoEscolhido);
    try {
        const auto nome = codigo ? NomeCliente(*Logon, *codigo) : std::nullopt;
        // The code is written back only when the customer exists; otherwise code and name are both
        // emptied.
        Edit1->setText(nome ? QString::number(*codigo) : QString());
        Label2->setText(nome.value_or(QString()));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Edit1->setFocus();
}

void TFormRelEmi::BitBtn1Click()
{
    // Text that is not an integer becomes "0" before the code is read, so the lookup below always
    // gets a number.
    if (!NumeroInteiro(Edit1->text()))
        Edit1->setText(QStringLiteral("0"));
    const qint64 codigo = Edit1->text().trimmed().toLongLong();
    BitBtn1->setEnabled(false);
    // Emptied before the lookup, so a customer that is not found leaves no lines from the previous
    // run.
    TabBalancete.clear();
    QString nome;
    try {
        const auto achado = NomeCliente(*Logon, codigo);
        if (!achado) {
            Dialogs::Notice(kClienteNaoCadastrado);
            Edit1->setFocus();
        } else {
            nome = *achado;
            TabBalancete = ExtratoCliente(*Logon, codigo, nome);
        }
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        BitBtn1->setEnabled(true);
        return;
    }
    // The header joins the field's text and the name, e.g. "15 - " followed by the name; with no
    // customer found the name part is empty.
    const QString cliente = Edit1->text() + QStringLiteral(" - ") + nome;
    const bool impressora = RadioGroup1->ItemIndex() == 0;
    // Index 0 is "40 colunas". Both branches set the same two labels on their own page class.
    if (RadioGroup2->ItemIndex() == 0) {
        TFormRelREmiQui40 rel(TabBalancete);
        rel.QRLabelEmpresa = NomeEmpresa;
        rel.QRLabelCliente = cliente;
        ImprimeOuVisualiza(*rel.Relatorio(), impressora, this);
    } else {
        TFormRelREmiQui rel(TabBalancete);
        rel.QRLabelEmpresa = NomeEmpresa;
        rel.QRLabelCliente = cliente;
        ImprimeOuVisualiza(*rel.Relatorio(), impressora, this);
    }
    BitBtn1->setEnabled(true);
    accept();
}
