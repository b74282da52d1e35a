/*
 * Runs the deliverer register over DELICAD: a grid of all deliverers in code order, six edit
 * fields, and new, delete, confirm and return buttons. Moving in the grid copies the row into the
 * fields and remembers it in mostrada_. Confirm writes the fields back by code through
 * GravaPorCodigo, which receives mostrada_ as the row last shown. Delete removes a row by its ID.
 * After each change the grid is reopened from the database, and closing the dialog in any way
 * closes the logon's tables.
 */
#include "delivery/FormEntregador.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

// The table is built once, on the first call. It names DELICAD, its key CODIGO, the generator
// expression for new codes, and the five editable columns with their captions.
const Tabela& TabelaEntregador()
{
    static const Tabela t(QStringLiteral("DELICAD"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ID(DELICAD,1)"),
                          {{QStringLiteral("NOME"), QStringLiteral("Entregador")},
                           {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                           {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                           {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                           {QStringLiteral("FONE"), QStringLiteral("Fone")}});
    return t;
}

TFormEntregador::TFormEntregador(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".:  Cadastro de Entregador  :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro de Entregador"), this));
    // ID is in the grid so that delete can read it. Indices 1 and 3, stretched below, are NOME and
    // ENDERECO.
    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID"),
                         QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"), QStringLiteral("ESTADO"),
                         QStringLiteral("FONE")},
                        this);
    // Every column inside the grid: name and address share the room left.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    lay->addWidget(DBGrid1, 1);
    auto* grupo = new QGroupBox(QStringLiteral("| Entregador |"), this);
    auto* g = new QGridLayout(grupo);
    // Widths one short of the columns, as the register has always cut them.
    const struct {
        QLineEdit** edit;
        const char* legenda;
        int largura;
    } campos[] = {{&Edit1, "Codigo", 9},   {&Edit2, "Entregador", 39}, {&Edit3, "Endereço", 39},
                  {&Edit4, "Cidade", 19},  {&Edit5, "Estado", 2},      {&Edit6, "Fone", 14}};
    int linha = 0;
    QList<QWidget*> cadeia;
    // Each entry creates its edit, stores it in the member that c.edit points to, caps its length
    // and places it with its caption on its own row.
    for (const auto& c : campos) {
        auto* e = new QLineEdit(grupo);
        e->setMaxLength(c.largura);
        Maiusculas(e);
        *c.edit = e;
        g->addWidget(new QLabel(QString::fromUtf8(c.legenda), grupo), linha, 0);
        g->addWidget(e, linha++, 1);
        cadeia << e;
    }
    lay->addWidget(grupo);
    SpeedButton1 = BotaoRapido(QStringLiteral("&Novo"), this);
    SpeedButton3 = BotaoRapido(QStringLiteral("&Excluir"), this);
    SpeedButton7 = BotaoRapido(QStringLiteral("&Retornar"), this);
    SpeedButton8 = BotaoRapido(QStringLiteral("&Confirmar\nCadastro\nAlteração"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton3, SpeedButton8, SpeedButton7}));
    resize(640, 600);

    // cadeia holds the six edits in on-screen order, from code to phone.
    EnterCadeia(cadeia);
    connect(DBGrid1, &Grade::Mudou, this, &TFormEntregador::CopiaAtual);
    connect(DBGrid1, &Grade::Escolheu, this, &TFormEntregador::CopiaAtual);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormEntregador::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormEntregador::SpeedButton3Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButton8, &QToolButton::clicked, this, &TFormEntregador::SpeedButton8Click);

    // The grid is opened, moved to the first row and copied, so the fields show the first
    // deliverer on opening. With an empty table the fields stay blank.
    AbreGrade();
    DBGrid1->Primeira();
    CopiaAtual();
}

void TFormEntregador::AbreGrade()
{
    DBGrid1->Abre(QStringLiteral("ENTREGADOR"),
                  QStringLiteral("select CODIGO, NOME, ID, ENDERECO, CIDADE, ESTADO, FONE from DELICAD order by CODIGO"));
}

void TFormEntregador::CopiaAtual()
{
    // With no rows, both the fields and mostrada_ keep what they held.
    if (DBGrid1->Linhas() == 0)
        return;
    // mostrada_ is the row as read; it is what GravaPorCodigo compares with on the next save.
    mostrada_ = DBGrid1->Atual();
    Edit1->setText(Formata(DBGrid1->Valor(QStringLiteral("CODIGO")).toLongLong(), 6));
    Edit2->setText(DBGrid1->Valor(QStringLiteral("NOME")).toString());
    Edit3->setText(DBGrid1->Valor(QStringLiteral("ENDERECO")).toString());
    Edit4->setText(DBGrid1->Valor(QStringLiteral("CIDADE")).toString());
    Edit5->setText(DBGrid1->Valor(QStringLiteral("ESTADO")).toString());
    Edit6->setText(DBGrid1->Valor(QStringLiteral("FONE")).toString());
}

void TFormEntregador::SpeedButton1Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    try {
        // If reading the next code fails, the error is shown and the code field stays empty. The
        // cursor still goes to the name.
        Edit1->setText(Formata(ProximoCodigo(TabelaEntregador()), 6));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Edit2->setFocus();
}

void TFormEntregador::SpeedButton3Click()
{
    // The ID of the grid's current row is null when the grid is empty, and then nothing is asked.
    const QVariant id = DBGrid1->Valor(QStringLiteral("ID"));
    if (!id.isNull() && PerguntaExclui())
        TentaExclui([&] {
            Exclui(TabelaEntregador(), id.toLongLong());
            return QString();
        });
    // The grid is reopened and copied whether the deletion happened, was refused or was not asked
    // for.
    AbreGrade();
    CopiaAtual();
}

void TFormEntregador::SpeedButton8Click()
{
    // If the code field holds no code, or holds 0, it is set to "0" and nothing is written.
    const auto codigo = CodigoDe(Edit1->text());
    if (!codigo || *codigo == 0) {
        Edit1->setText(QStringLiteral("0"));
        return;
    }
    const QMap<QString, QString> valores{{QStringLiteral("NOME"), Edit2->text()},
                                         {QStringLiteral("ENDERECO"), Edit3->text()},
                                         {QStringLiteral("CIDADE"), Edit4->text()},
                                         {QStringLiteral("ESTADO"), Edit5->text()},
                                         {QStringLiteral("FONE"), Edit6->text()}};
    // Besides the code and the five values, GravaPorCodigo receives mostrada_. A false answer
    // means nothing was saved.
    if (!GravaPorCodigo(TabelaEntregador(), *codigo, valores, mostrada_)) {
        // Refused: the grid shows what is stored, the fields keep what was typed.
        const QSignalBlocker quieto(DBGrid1);
        // The blocker keeps the reopened grid from sending Mudou, which would copy the stored row
        // over the typed fields.
        AbreGrade();
        return;
    }
    // This reopen is not blocked, so its Mudou copies the row into the fields.
    AbreGrade();
    // Saved, the row is on show as stored.
    if (DBGrid1->Posiciona(QStringLiteral("CODIGO"), *codigo))
        mostrada_ = DBGrid1->Atual();
}

void TFormEntregador::done(int r)
{
    // Runs for accept, reject and the Retornar button alike, before the dialog closes.
    Logon->FechaTabelas();
    QDialog::done(r);
}
