/*
 * The customer register dialog, working on one CLIENTES row at a time through the Cliente record.
 * The constructor builds the code field, sixteen edits bound to columns, the navigator arrows and
 * the command buttons, then FormCreate reads every code into Navegar and loads the first customer.
 * On the first program-driven show the search opens at once. On each program-driven hide, pending
 * edits are dropped and the code on show is left in CodigoEscolhido. Leaving the code field is the
 * main entry point: it loads an existing customer, creates a new one or closes the window.
 * Customer 1 is refused by both save and delete.
 */
#include "foundation/FormCliente.h"

#include "foundation/FormBusca.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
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
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace Cadastro;

namespace {
const QString kConsumidorAltera = QStringLiteral(" Venda consumidor nao pode alterado  ");
const QString kConsumidorExclui = QStringLiteral(" Venda consumidor nao pode ser excluido  ");
}  // namespace

const Cadastro::Tabela& TFormCliente::Tabela()
{
    // Built once on first call and shared by every window. The legends given here label the fields
    // and name the CAPITAL field in its number check.
    static const Cadastro::Tabela t(QStringLiteral("CLIENTES"), QStringLiteral("CODIGO"), QStringLiteral("1"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Cliente")},
                                     {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                                     {QStringLiteral("CENDERECO"), QStringLiteral("Bairro")},
                                     {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                     {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                                     {QStringLiteral("CEP"), QStringLiteral("CEP")},
                                     {QStringLiteral("CNPJ"), QStringLiteral("CPF/CNPJ")},
                                     {QStringLiteral("ESTADUAL"), QStringLiteral("RG/I Estadual")},
                                     {QStringLiteral("FAX"), QStringLiteral("Fone")},
                                     {QStringLiteral("VEDEDOR"), QStringLiteral("Vendedor")},
                                     {QStringLiteral("EMAIL"), QStringLiteral("Email")},
                                     {QStringLiteral("REF"), QStringLiteral("Referência")},
                                     {QStringLiteral("NASC"), QStringLiteral("Data Nascimento")},
                                     {QStringLiteral("CASAMENTO"), QStringLiteral("Data Casamento")},
                                     {QStringLiteral("CAPITAL"), QStringLiteral("Limite de Crédito")},
                                     {QStringLiteral("BLOQUEIO"), QStringLiteral("Bloqueiar Cliente (S/N)")},
                                     {QStringLiteral("OPERADOR"), QStringLiteral("Alterado por")}});
    return t;
}

// Cliente is built from the table in the initialiser list, so the static table exists before any
// field is bound.
TFormCliente::TFormCliente(QWidget* parent) : QDialog(parent), Cliente(Tabela())
{
    setWindowTitle(QStringLiteral(".:  Cadastro de Cliente  :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro do Cliente"), this));

    auto* grupo = new QGroupBox(this);
    auto* g = new QGridLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    Edit1->setToolTip(QStringLiteral("Digite o Codigo  e tecle ENTER, para cadastrar cliente tecle en NOVO"));
    Maiusculas(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("Procura"), grupo);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), grupo), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(BitBtn1, 0, 2);
    DBText1 = new QLabel(grupo);
    g->addWidget(new QLabel(QStringLiteral("Alterado por"), grupo), 0, 3);
    g->addWidget(DBText1, 0, 4);

    // In the order Enter walks them.
    struct Liga {
        QLineEdit** edit;
        const char* coluna;
        int caixa;  // 1 upper, -1 lower, 0 as typed
    };
    // The array order sets both the grid rows, from row 1 downward, and the Enter chain; the
    // DBEdit numbers do not follow that order.
    const Liga ligas[] = {{&DBEdit1, "NOME", 1},       {&DBEdit2, "ENDERECO", 1}, {&DBEdit13, "CENDERECO", 1},
                          {&DBEdit3, "CIDADE", 1},     {&DBEdit4, "ESTADO", 1},   {&DBEdit5, "CEP", 1},
                          {&DBEdit6, "CNPJ", 1},       {&DBEdit7, "ESTADUAL", 1}, {&DBEdit16, "FAX", 1},
                          {&DBEdit8, "VEDEDOR", 0},    {&DBEdit9, "EMAIL", -1},   {&DBEdit11, "REF", 0},
                          {&DBEdit10, "NASC", 0},      {&DBEdit12, "CASAMENTO", 0}, {&DBEdit14, "CAPITAL", 0},
                          {&DBEdit15, "BLOQUEIO", 0}};
    QList<QWidget*> cadeia;
    int linha = 1;
    for (const Liga& l : ligas) {
        auto* e = new QLineEdit(grupo);
        *l.edit = e;
        if (l.caixa > 0)
            Maiusculas(e);
        else if (l.caixa < 0)
            Minusculas(e);
        const QString coluna = QLatin1String(l.coluna);
        // Acha's result is used without a check, so every column named in ligas must appear in the
        // table's list.
        g->addWidget(new QLabel(Tabela().Acha(coluna)->legenda, grupo), linha, 0);
        g->addWidget(e, linha, 1, 1, 4);
        ++linha;
        Cliente.Liga(coluna, e);
        cadeia << e;
    }
    // OPERADOR is bound to a label, so it is shown but cannot be typed.
    Cliente.Liga(QStringLiteral("OPERADOR"), DBText1);
    lay->addWidget(grupo);

    auto* baixo = new QHBoxLayout;
    DBNavigator1 = new QWidget(this);
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    // The arrow index i is passed on as the button number, matching the order of BotaoNavegador,
    // nbFirst to nbLast.
    const char* const setas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = BotaoRapido(QLatin1String(setas[i]), DBNavigator1);
        b->setMinimumWidth(32);
        nav->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { DBNavigator1Click(i); });
    }
    baixo->addWidget(DBNavigator1);
    Label7 = new QLabel(this);
    baixo->addWidget(Label7, 1);
    lay->addLayout(baixo);

    // The button texts are left empty here and set in FormCreate.
    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton1->setToolTip(QStringLiteral("Click aqui para inserir novo cliente"));
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton3->setToolTip(QStringLiteral("Click aqui para deletar o cliente"));
    SpeedButton4 = BotaoRapido(QString(), this);
    SpeedButton4->setToolTip(QStringLiteral("Localiza cliente pelo Nome"));
    SpeedButton7 = BotaoRapido(QString(), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Confirma / Alterar"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton3, SpeedButton4, BitBtn2, SpeedButton7}));

    // The confirm button ends the chain, so Enter on BLOQUEIO moves to it.
    cadeia << BitBtn2;
    EnterCadeia(cadeia);
    // Enter in the code field only leaves it: leaving is what looks the code up.
    EnterVai(Edit1, BitBtn1);
    AoSair(Edit1, [this] { Edit1Exit(); });
    AoSair(DBEdit1, [this] { DBEdit1Exit(); });
    CampoNumero(DBEdit14, Tabela().Acha(QStringLiteral("CAPITAL"))->legenda, TipoNumero::Dinheiro);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCliente::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormCliente::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormCliente::SpeedButton4Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormCliente::SpeedButton7Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCliente::BitBtn2Click);
    // Called last, because it uses the navigator list, the buttons and the bound record built
    // above.
    FormCreate();
}

void TFormCliente::FormCreate()
{
    // Cleared first, so a repeated call does not double the list. A failed read is swallowed and
    // leaves navigation empty, with a count of 0. Null codes are skipped.
    Navegar.clear();
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("navegar"),
                                         QStringLiteral("select codigo,nome from clientes order by codigo"), "open");
        while (q.next())
            if (!q.value(0).isNull())
                Navegar << q.value(0).toLongLong();
    } catch (const SqlError&) {
    }
    SpeedButton1->setText(QStringLiteral("&Novo"));
    SpeedButton3->setText(QStringLiteral("&Excluir"));
    SpeedButton4->setText(QStringLiteral("&Localizar"));
    SpeedButton7->setText(QStringLiteral("&Retornar"));
    // If no customer exists, navegarPos stays -1.
    if (Cliente.CarregaPrimeiro())
        MoveNavegar(Cliente.Codigo());
    // The count is the size of Navegar, which is read here only. A customer saved later is not
    // added, so the count does not change and MoveNavegar cannot find that code.
    Label7->setText(QStringLiteral("Quant Clientes.: %1").arg(Navegar.size()));
}

void TFormCliente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restore. mostrado_
    // limits FormShow to the first show the program itself causes.
    if (!e->spontaneous() && !mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TFormCliente::hideEvent(QHideEvent* e)
{
    // Only hides caused by the program run FormClose, and it runs on each of them.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}

void TFormCliente::FormShow()
{
    Edit1->clear();
    SpeedButton4Click();
}

void TFormCliente::FormClose()
{
    Cliente.Cancela();
    // An empty record leaves an empty string.
    CodigoEscolhido = Cliente.Vazia() ? QString() : QString::number(Cliente.Codigo());
}

void TFormCliente::MoveNavegar(qint64 codigo)
{
    // indexOf gives -1 for a code not in the list, and the position is then left as it was.
    const int i = Navegar.indexOf(codigo);
    if (i >= 0)
        navegarPos = i;
}

void TFormCliente::SpeedButton1Click()
{
    aposNovo_ = true;
    Edit1->clear();
    try {
        // If reading the next code fails, the field stays empty, and leaving it then finds no
        // code.
        Edit1->setText(Formata(ProximoCodigo(Tabela()), 6));
    } catch (const SqlError&) {
    }
    Edit1->setFocus();
}

void TFormCliente::Edit1Exit()
{
    // std::exchange reads the flag and clears it in one step, so it only affects the first exit
    // after "&Novo".
    const bool aposNovo = std::exchange(aposNovo_, false);
    // Text that EhNumero answers "N" for closes the whole window, not just the field.
    if (EhNumero(Edit1->text()) == QLatin1String("N")) {
        close();
        return;
    }
    const auto codigo = CodigoDe(Edit1->text());
    // Leaving the field again on the customer already on show keeps what was typed in it.
    if (codigo && !Cliente.Vazia() && Cliente.Codigo() == *codigo) {
        DBEdit1->setFocus();
        return;
    }
    if (codigo && Cliente.CarregaCodigo(*codigo)) {
        // The code is rewritten from the loaded record, so "000012" shows as "12".
        Edit1->setText(QString::number(Cliente.Codigo()));
        MoveNavegar(Cliente.Codigo());
        DBEdit1->setFocus();
        return;
    }
    // After "&Novo" the question is not asked: it took the first keys of the name typed
    // straight after the code, and the user already said a new customer was wanted.
    if (codigo
        && (aposNovo || Confirma(QStringLiteral("Cliente Nao Cadastrado   Cadastra? ")) == QLatin1String("S"))) {
        Cliente.Novo(*codigo);
        // A new customer is stamped with the current operator from the start.
        Cliente.Define(QStringLiteral("OPERADOR"), NomeOperador);
        DBEdit1->setFocus();
        return;
    }
    // Reached with no valid code, or when the user declines to create the customer.
    Edit1->clear();
    Edit1->setFocus();
}

void TFormCliente::DBEdit1Exit() { DBEdit1->setText(TiraAcento(DBEdit1->text())); }

void TFormCliente::BitBtn2Click()
{
    // The check covers both the typed code and the loaded customer, and it drops any pending edits
    // to customer 1.
    if (CodigoDe(Edit1->text()) == 1 || (!Cliente.Vazia() && Cliente.Codigo() == 1)) {
        Dialogs::Notice(kConsumidorAltera);
        Cliente.Cancela();
        return;
    }
    if (Cliente.Vazia())
        return;
    Cliente.Define(QStringLiteral("OPERADOR"), NomeOperador);
    // When Grava fails, nothing more is done here and no success message appears.
    if (!Cliente.Grava())
        return;
    MoveNavegar(Cliente.Codigo());
    Label7->setText(QStringLiteral("Quant Clientes.: %1").arg(Navegar.size()));
    Dialogs::Notice(QStringLiteral("   Comando executado com sucesso...   "));
}

void TFormCliente::SpeedButton3Click()
{
    if (CodigoDe(Edit1->text()) == 1 || (!Cliente.Vazia() && Cliente.Codigo() == 1)) {
        Dialogs::Notice(kConsumidorExclui);
        return;
    }
    // Whether or not the delete is confirmed, the field then shows whatever customer the record
    // holds afterwards.
    if (PerguntaExclui())
        Cliente.Exclui();
    Edit1->setText(QString::number(Cliente.Codigo()));
    MoveNavegar(Cliente.Codigo());
    Edit1->setFocus();
}

void TFormCliente::SpeedButton4Click()
{
    // Unsaved edits are dropped before the search. The inner block destroys the search window
    // before its outcome is read, while novo outlives it.
    Cliente.Cancela();
    BuscaComNovo novo;
    {
        TFormBusca busca(this);
        Modal::Run(busca);
    }
    if (novo.Pedido()) {
        Cliente.Limpa();
        SpeedButton1Click();
        return;
    }
    // The chosen code comes from CodigoEscolhido. A missing or unknown code leaves the record
    // cleared.
    const auto codigo = CodigoDe(CodigoEscolhido);
    if (!codigo || !Cliente.CarregaCodigo(*codigo))
        Cliente.Limpa();
    Edit1->setText(Formata(Cliente.Codigo(), 2));
    MoveNavegar(Cliente.Codigo());
}

void TFormCliente::SpeedButton7Click() { close(); }

void TFormCliente::DBNavigator1Click(int botao)
{
    // With no codes, the arrows do nothing.
    if (Navegar.isEmpty())
        return;
    switch (botao) {
    case nbFirst:
        navegarPos = 0;
        break;
    case nbPrior:
        // Both moves are clamped at the ends. With 5 codes at position 4, Next stays at 4; from
        // -1, both Prior and Next go to 0.
        navegarPos = qMax(0, navegarPos - 1);
        break;
    case nbNext:
        navegarPos = qMin(int(Navegar.size()) - 1, navegarPos + 1);
        break;
    default:
        navegarPos = Navegar.size() - 1;
        break;
    }
    Cliente.Cancela();
    // The load result is not checked; the field shows whatever code the record holds.
    Cliente.CarregaCodigo(Navegar[navegarPos]);
    Edit1->setText(QString::number(Cliente.Codigo()));
}
