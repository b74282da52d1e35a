/*
 * A register of employees (waiters) over VENDEDOR. A grid lists codes and names, and one employee
 * at a time is held in the Ficha Vendedor, whose fields are bound to the edits, except the
 * password. An employee comes on show in three ways: by moving in the grid (MostraAtual, by ID),
 * by leaving the code field (Edit1Exit, by code, with an offer to create an unknown one), and
 * after "&Novo", which proposes the next code and lets the next exit create the employee without
 * asking. Saving passes the typed password through SenhaVendedorParaGravar into CEP, puts back the
 * stored value if the save is refused, and then moves the grid to the saved row.
 */
#include "foundation/FormVendedor.h"

#include "foundation/SenhaGarcom.h"
#include "foundation/Logon.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace Cadastro;

// Worked cases. If "abc" is typed, the result is the hash of the normalized "abc". If nothing
// survives normalization and the stored value is already a hash or blank, the stored value is
// returned unchanged. If the stored value is a clear "1234", that password is hashed, so an old
// clear password becomes a hash on the next save. An empty hash counts as failure and yields
// nullopt.
std::optional<QString> SenhaVendedorParaGravar(const QString& digitada, const QString& guardada)
{
    QString clara = NormalizaSenhaGarcom(digitada);
    if (clara.isEmpty()) {
        if (EhHashSenhaGarcom(guardada) || NormalizaSenhaGarcom(guardada).isEmpty())
            return guardada;
        clara = NormalizaSenhaGarcom(guardada);
    }
    const QString hash = HashSenhaGarcom(clara);
    if (hash.isEmpty())
        return std::nullopt;
    return hash;
}

const Cadastro::Tabela& TFormVendedor::Tabela()
{
    static const Cadastro::Tabela t = [] {
        // These legends also become the labels beside the fields, so the CEP column is labelled
        // "SENHA", CNPJ is labelled "CPF" and ESTADUAL is labelled "RG".
        Cadastro::Tabela v(QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), QStringLiteral("1"),
                           {{QStringLiteral("NOME"), QStringLiteral("Nome")},
                            {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                            {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                            {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                            {QStringLiteral("CEP"), QStringLiteral("SENHA")},
                            {QStringLiteral("CNPJ"), QStringLiteral("CPF")},
                            {QStringLiteral("ESTADUAL"), QStringLiteral("RG")},
                            {QStringLiteral("FONE"), QStringLiteral("Telefone")},
                            {QStringLiteral("ADMISSAO"), QStringLiteral("Admissao")},
                            {QStringLiteral("AFASTA"), QStringLiteral("Afastamento")}});
        // CEP holds the password's hash: the start-up upgrade widens it to 128.
        for (Campo& c : v.campos)
            if (c.coluna == QLatin1String("CEP"))
                c.tamanho = 128;
        // Departure: a waiter with no name is refused (no waiter can be told apart without one).
        v.Obrigatorio({QStringLiteral("NOME")});
        return v;
    }();
    return t;
}

// Vendedor is built over the same shared table description that Tabela() returns.
TFormVendedor::TFormVendedor(QWidget* parent) : QDialog(parent), Vendedor(Tabela())
{
    setWindowTitle(QStringLiteral(".:  Cadastro de Funcionario / Vendedores :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro de Funcionario"), this));

    auto* grupo = new QGroupBox(QStringLiteral("| Funcionarios |"), this);
    auto* g = new QGridLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    Maiusculas(Edit1);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), grupo), 0, 0);
    g->addWidget(Edit1, 0, 1);

    // In the order Enter walks them.
    struct Liga {
        QLineEdit** edit;
        const char* coluna;
    };
    // Each entry names the member pointer to fill and the column it edits. The loop creates the
    // edit and stores it through that pointer, so after the loop DBEdit1 to DBEdit10 are all set.
    const Liga ligas[] = {{&DBEdit3, "NOME"},     {&DBEdit4, "ENDERECO"}, {&DBEdit5, "CIDADE"},
                          {&DBEdit6, "ESTADO"},   {&DBEdit7, "CEP"},      {&DBEdit8, "CNPJ"},
                          {&DBEdit9, "ESTADUAL"}, {&DBEdit1, "FONE"},     {&DBEdit2, "ADMISSAO"},
                          {&DBEdit10, "AFASTA"}};
    QList<QWidget*> cadeia;
    // The code is on row 0 and the fields on rows 1 to 10, so after the loop this counter is 11,
    // the number of rows the grid spans.
    int linha = 1;
    for (const Liga& l : ligas) {
        auto* e = new QLineEdit(grupo);
        *l.edit = e;
        Maiusculas(e);
        const QString coluna = QLatin1String(l.coluna);
        // The lookup result is used without a check, so every column named in ligas must be
        // present in Tabela().
        g->addWidget(new QLabel(Tabela().Acha(coluna)->legenda, grupo), linha++, 0);
        g->addWidget(e, linha - 1, 1);
        // The password is never loaded into its field: only what is typed is saved.
        if (coluna != QLatin1String("CEP"))
            Vendedor.Liga(coluna, e);
        cadeia << e;
    }
    // A typed password is limited to 10 characters, while the column is widened to 128 to hold its
    // hash.
    DBEdit7->setMaxLength(10);
    DBEdit7->setEchoMode(QLineEdit::Password);
    DBEdit7->setPlaceholderText(QStringLiteral("em branco, mantém a senha"));
    // The hint shows whole.
    DBEdit7->setMinimumWidth(DBEdit7->fontMetrics().horizontalAdvance(DBEdit7->placeholderText()) + 24);

    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, grupo);
    // The grid sits beside the fields in column 2 and spans all 11 rows.
    g->addWidget(DBGrid1, 0, 2, linha, 1);
    lay->addWidget(grupo, 1);

    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton7 = BotaoRapido(QString(), this);
    SpeedButton8 = BotaoRapido(QString(), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton3, SpeedButton8, SpeedButton7}));

    EnterCadeia(cadeia);
    // The name is reached from the code by this separate link, because the code field is not part
    // of the chain above.
    EnterVai(Edit1, DBEdit3);
    // Enter in the leave date saves (the save button takes no focus).
    connect(DBEdit10, &QLineEdit::returnPressed, this, &TFormVendedor::SpeedButton8Click);
    // Leaving the code field runs the lookup in Edit1Exit.
    AoSair(Edit1, [this] { Edit1Exit(); });
    connect(DBGrid1, &Grade::Mudou, this, &TFormVendedor::DBGrid1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormVendedor::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormVendedor::SpeedButton3Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormVendedor::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TFormVendedor::SpeedButton8Click);
    FormCreate();
}

void TFormVendedor::FormCreate()
{
    SpeedButton1->setText(QStringLiteral("&Novo"));
    SpeedButton3->setText(QStringLiteral("&Excluir"));
    SpeedButton7->setText(QStringLiteral("&Retornar"));
    SpeedButton8->setText(QStringLiteral("&Confirmar\nCadastro\nAlteração"));
    AbreGrade();
    DBGrid1->Primeira();
    MostraAtual();
}

void TFormVendedor::hideEvent(QHideEvent* e)
{
    // Only a hide that the program asks for (close, accept) runs FormClose. A hide coming from the
    // window system, such as minimising, keeps what was typed.
    if (!e->spontaneous())
        FormClose();
    QDialog::hideEvent(e);
}

void TFormVendedor::FormClose()
{
    // Unsaved edits are dropped and the password field is emptied, so a typed password does not
    // survive into the next opening.
    Vendedor.Cancela();
    DBEdit7->clear();
    Logon->FechaTabelas();
}

void TFormVendedor::AbreGrade()
{
    // Codes and names only: the grid has no business holding passwords.
    DBGrid1->Abre(QStringLiteral("vendedor"), QStringLiteral("select ID, CODIGO, NOME from vendedor order by codigo, ID"));
}

void TFormVendedor::SegueGrade()
{
    const auto id = Vendedor.Id();
    if (!id)
        return;
    // If the saved employee is not among the listed rows, the grid is read again once and
    // positioned again. If he is still absent, the grid stays where it is.
    if (!DBGrid1->Posiciona(QStringLiteral("ID"), QString::number(*id))) {
        AbreGrade();
        DBGrid1->Posiciona(QStringLiteral("ID"), QString::number(*id));
    }
}

void TFormVendedor::MostraAtual()
{
    const QVariant id = DBGrid1->Valor(QStringLiteral("ID"));
    // If there is no current row, or the row can no longer be loaded by its ID, the Ficha is
    // emptied and the code field goes blank.
    if (id.isNull() || !Vendedor.CarregaId(id.toLongLong()))
        Vendedor.Limpa();
    DBEdit7->clear();
    // The code is padded to six digits, so 7 shows as "000007".
    Edit1->setText(Vendedor.Vazia() ? QString() : Formata(Vendedor.Codigo(), 6));
}

void TFormVendedor::DBGrid1Click()
{
    const QVariant id = DBGrid1->Valor(QStringLiteral("ID"));
    // Staying on the employee on show keeps what was typed for him.
    if (!id.isNull() && Vendedor.Id() == id.toLongLong()) {
        Edit1->setText(Formata(Vendedor.Codigo(), 6));
        return;
    }
    MostraAtual();
}

void TFormVendedor::Edit1Exit()
{
    // The flag is read and reset in one step, so only the first exit after "&Novo" skips the
    // question.
    const bool aposNovo = std::exchange(aposNovo_, false);
    // When EhNumero answers "N" for the typed text, the dialog closes instead of looking anything
    // up.
    if (EhNumero(Edit1->text()) == QLatin1String("N")) {
        close();
        return;
    }
    const auto codigo = CodigoDe(Edit1->text());
    // Departure: after the code comes the name, as Enter goes, not the phone (a Tab typed the name there).
    // Leaving the field again on the employee already on show keeps what was typed for him.
    if (codigo && !Vendedor.Vazia() && Vendedor.Codigo() == *codigo) {
        // The field is rewritten as a plain number, so "000007" becomes "7", and the Ficha's
        // unsaved edits stay.
        Edit1->setText(QString::number(*codigo));
        DBEdit3->setFocus();
        return;
    }
    // Looked up in the table, not among the rows listed: another terminal may have added him.
    if (codigo && Vendedor.CarregaCodigo(*codigo)) {
        DBEdit7->clear();
        Edit1->setText(QString::number(Vendedor.Codigo()));
        // Another terminal may have added this employee, so the grid is brought to him, reading it
        // again if needed.
        SegueGrade();
        DBEdit3->setFocus();
        return;
    }
    // After "&Novo" the question is not asked: it swallowed the first keys of the name
    // typed straight after the code (the first waiter typed was lost).
    if (codigo && (aposNovo || Dialogs::Ask(QStringLiteral("Vendedor Nao Cadastrado"), QStringLiteral("Cadastra?"), false))) {
        // The password field is cleared so that one typed for the previous employee is not saved
        // onto the new one.
        Vendedor.Novo(*codigo);
        DBEdit7->clear();
        DBEdit3->setFocus();
        return;
    }
    // For anything else (no readable code, or the user declined) the code field is emptied and
    // keeps the focus.
    Edit1->clear();
    Edit1->setFocus();
}

void TFormVendedor::SpeedButton1Click()
{
    Edit1->clear();
    AbreGrade();
    // The grid is ordered by code and then ID, so its last row holds the highest code; that
    // employee is shown before the new code is proposed.
    if (DBGrid1->Linhas() > 0) {
        DBGrid1->setCurrentCell(DBGrid1->Linhas() - 1, 0);
        MostraAtual();
    }
    aposNovo_ = true;
    try {
        // If the next code cannot be read, the field is left empty, but the flag stays set, so the
        // next code typed is created without asking.
        Edit1->setText(Formata(ProximoCodigo(Tabela()), 6));
    } catch (const SqlError&) {
        Edit1->clear();
    }
    Edit1->setFocus();
}

void TFormVendedor::SpeedButton8Click()
{
    // With no employee on show there is nothing to save.
    if (Vendedor.Vazia())
        return;
    // The stored value is kept so that a refused save can put it back, leaving the Ficha without a
    // hash the table never received.
    const QString guardada = Vendedor.Valor(QStringLiteral("CEP"));
    const auto senha = SenhaVendedorParaGravar(DBEdit7->text(), guardada);
    if (!senha) {
        Dialogs::Notice(QStringLiteral("  Não foi possível cifrar a senha, nada foi gravado  "));
        return;
    }
    Vendedor.Define(QStringLiteral("CEP"), *senha);
    // NOME is required, so when the save is refused and the name is blank, the focus goes to the
    // name.
    if (!Vendedor.Grava()) {
        Vendedor.Define(QStringLiteral("CEP"), guardada);
        if (DBEdit3->text().trimmed().isEmpty())
            DBEdit3->setFocus();
        return;
    }
    // After a save the password field is emptied; the stored hash is never shown.
    DBEdit7->clear();
    SegueGrade();
}

void TFormVendedor::SpeedButton3Click()
{
    if (PerguntaExclui()) {
        // The employee deleted is the one held in the Ficha. The grid's current row is shown
        // afterwards.
        Vendedor.Exclui();
        AbreGrade();
        MostraAtual();
    }
    // The code field shows the Ficha's code without padding, whether or not anything was deleted.
    Edit1->setText(QString::number(Vendedor.Codigo()));
    Edit1->setFocus();
}

void TFormVendedor::SpeedButton7Click() { close(); }
