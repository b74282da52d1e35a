/*
 * Maintains suppliers in FORNECEDOR through a Cadastro record object, Fornec, which is bound to
 * twelve edits and does the loading, saving, deleting and cancelling. The code field drives it:
 * leaving that field loads the typed supplier or offers to create it. The Localizar button opens a
 * search dialog and loads the code it leaves in CodigoEscolhido. The search opens by itself on the
 * first shown event. Pending edits are cancelled when the dialog is hidden or before a new search.
 */
#include "foundation/FormForne.h"

#include "foundation/FormBuscaForne.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

const Cadastro::Tabela& TFormForne::Tabela()
{
    // Key column CODIGO, with "0" as the key expression passed to Cadastro, and the twelve columns
    // in the order their edits are built.
    static const Cadastro::Tabela t(QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO"), QStringLiteral("0"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Fornecedor")},
                                     {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                                     {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                     {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                                     {QStringLiteral("CEP"), QStringLiteral("CEP")},
                                     {QStringLiteral("CNPJ"), QStringLiteral("CNPJ/CPF")},
                                     {QStringLiteral("ESTADUAL"), QStringLiteral("I Estadual/Identidade")},
                                     {QStringLiteral("FONE"), QStringLiteral("Telefone")},
                                     {QStringLiteral("FAX"), QStringLiteral("Fax")},
                                     {QStringLiteral("EMAIL"), QStringLiteral("Email")},
                                     {QStringLiteral("PAGINA"), QStringLiteral("homepage")},
                                     {QStringLiteral("CONTATO"), QStringLiteral("Contato")}});
    return t;
}

TFormForne::TFormForne(QWidget* parent) : QDialog(parent), Fornec(Tabela())
{
    setWindowTitle(QStringLiteral(".:  Cadastro de Fornecedor  :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro de Fornecedor"), this));

    auto* grupo = new QGroupBox(QStringLiteral("| Fornecedor |"), this);
    auto* g = new QGridLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    Maiusculas(Edit1);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), grupo), 0, 0);
    g->addWidget(Edit1, 0, 1);
    // Twelve slots for the twelve columns of Tabela(); the loop fills them by position, so DBEdit1
    // is NOME and DBEdit12 is CONTATO.
    QLineEdit** edits[] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5, &DBEdit6,
                           &DBEdit7, &DBEdit8, &DBEdit9, &DBEdit10, &DBEdit11, &DBEdit12};
    QList<QWidget*> cadeia;
    for (int i = 0; i < Tabela().campos.size(); ++i) {
        const Campo& c = Tabela().campos[i];
        auto* e = new QLineEdit(grupo);
        *edits[i] = e;
        // The e-mail and home-page columns are forced to lower case; every other column to
        // capitals.
        if (c.coluna == QLatin1String("EMAIL") || c.coluna == QLatin1String("PAGINA"))
            Minusculas(e);
        else
            Maiusculas(e);
        g->addWidget(new QLabel(c.legenda, grupo), i + 1, 0);
        g->addWidget(e, i + 1, 1);
        // Binds the column to its edit, so Fornec loads and saves this field.
        Fornec.Liga(c.coluna, e);
        cadeia << e;
    }
    lay->addWidget(grupo);

    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton2 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton4 = BotaoRapido(QString(), this);
    SpeedButton7 = BotaoRapido(QString(), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Confirme"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, BitBtn2, SpeedButton7}));

    cadeia << BitBtn2;
    EnterCadeia(cadeia);
    // Enter in the code field jumps to the name, the start of the chain that ends at Confirme.
    EnterVai(Edit1, DBEdit1);
    AoSair(Edit1, [this] { Edit1Exit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormForne::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormForne::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormForne::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormForne::SpeedButton4Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormForne::SpeedButton7Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormForne::BitBtn2Click);
    FormCreate();
}

void TFormForne::FormCreate()
{
    SpeedButton1->setText(QStringLiteral("&Novo"));
    SpeedButton2->setText(QStringLiteral("&Alterar"));
    SpeedButton3->setText(QStringLiteral("&Excluir"));
    SpeedButton4->setText(QStringLiteral("&Localizar"));
    SpeedButton7->setText(QStringLiteral("&Retornar"));
    // The first supplier is loaded before the dialog appears; FormShow then opens the search.
    Fornec.CarregaPrimeiro();
}

void TFormForne::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first non-spontaneous show runs FormShow. A window-system show, such as restoring
    // from minimized, does not reopen the search.
    if (!e->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFormForne::hideEvent(QHideEvent* e)
{
    // An application-driven hide cancels unsaved changes in Fornec before the dialog goes away.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}

void TFormForne::FormShow() { SpeedButton4Click(); }

void TFormForne::FormClose() { Fornec.Cancela(); }

void TFormForne::SpeedButton1Click()
{
    try {
        // Six-digit next code. If it cannot be read, the field keeps its previous text.
        Edit1->setText(Formata(ProximoCodigo(Tabela()), 6));
    } catch (const SqlError&) {
    }
    Edit1->setFocus();
}

void TFormForne::Edit1Exit()
{
    const auto codigo = CodigoDe(Edit1->text());
    // No code, or code zero, puts "0" in the field and keeps focus there, so the operator must
    // type a real code.
    if (!codigo || *codigo == 0) {
        Edit1->setText(QStringLiteral("0"));
        Edit1->setFocus();
        return;
    }
    // Leaving the field again on the supplier already on show keeps what was typed in it.
    if (!Fornec.Vazia() && Fornec.Codigo() == *codigo) {
        DBEdit1->setFocus();
        return;
    }
    if (Fornec.CarregaCodigo(*codigo)) {
        // The field is rewritten with the loaded supplier's code as a plain number.
        Edit1->setText(QString::number(Fornec.Codigo()));
        DBEdit1->setFocus();
        return;
    }
    if (Dialogs::Ask(QStringLiteral("Fornecedor Nao Cadastrado"), QStringLiteral("Cadastra?"), false)) {
        // Answering yes starts a new supplier under the typed code; no clears the field and stays
        // on it.
        Fornec.Novo(*codigo);
        DBEdit1->setFocus();
    } else {
        Edit1->clear();
        Edit1->setFocus();
    }
}

// Saves through Fornec whatever the bound edits hold.
void TFormForne::BitBtn2Click() { Fornec.Grava(); }

void TFormForne::SpeedButton2Click() { DBEdit1->setFocus(); }

void TFormForne::SpeedButton3Click()
{
    if (PerguntaExclui())
        Fornec.Exclui();
    // The field shows whichever supplier Fornec holds afterwards, whether or not the deletion was
    // confirmed.
    Edit1->setText(QString::number(Fornec.Codigo()));
    Edit1->setFocus();
}

void TFormForne::SpeedButton4Click()
{
    // Unsaved changes are dropped before the search, so loading the chosen supplier does not mix
    // with them.
    Fornec.Cancela();
    {
        // The search dialog lives in its own block, so it is destroyed before CodigoEscolhido is
        // read.
        TFormBuscaForne busca(this);
        Modal::Run(busca);
    }
    const auto codigo = CodigoDe(CodigoEscolhido);
    // A missing code or an unknown supplier empties the record instead of keeping the previous
    // one.
    if (!codigo || !Fornec.CarregaCodigo(*codigo))
        Fornec.Limpa();
    Edit1->setText(QString::number(Fornec.Codigo()));
}

void TFormForne::SpeedButton7Click() { close(); }
