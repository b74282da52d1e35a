/*
 * Edits the cost-centre table through a grid ordered by code, code and name fields showing its
 * current row, and the Novo, Excluir and Confirme buttons. Tabela describes the table once (key
 * CODIGO, a GEN_ID expression, the name column) for the Cadastro helpers. Novo stores its proposed
 * number in proposto_. Confirme inserts while the code still equals that proposal, and otherwise
 * saves through GravaPorCodigo together with mostrada_, the row as it was shown. Typing in the
 * code field drops the proposal, and each successful path reopens the grid and shows the row for
 * the code.
 */
#include "finance/FormCentroCusto.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

const Cadastro::Tabela& TFormCentroCusto::Tabela()
{
    // A function-local static: built on the first call and shared by every window after that.
    static const Cadastro::Tabela t(QStringLiteral("CENTROCUSTO"), QStringLiteral("CODIGO"),
                                    QStringLiteral("GEN_ID(CENTROCUSTO,1)"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Nome do Centro de Custo")}});
    return t;
}

TFormCentroCusto::TFormCentroCusto(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Centro de Custo Despesas"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Centro de Custo Despesas"), this));
    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, this);
    // The grid's columns keep the field names CODIGO and NOME; only the heading text changes.
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("CENTRO DE CUSTO")});
    DBGrid1->setColumnWidth(1, 260);
    // The name takes the room the window has, its heading inside the grid.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DBGrid1->setMinimumWidth(360);
    lay->addWidget(DBGrid1, 1);
    auto* g = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome do Centro de Custo"), this), 1, 0);
    g->addWidget(Edit2, 1, 1);
    lay->addLayout(g);
    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton2 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), this);
    BitBtn1->setAutoDefault(false);
    LegendasComando(SpeedButton1, SpeedButton2, SpeedButton3);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton2, BitBtn1, SpeedButton3}));

    EnterCadeia({Edit1, Edit2, BitBtn1});
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormCentroCusto::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormCentroCusto::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCentroCusto::BitBtn1Click);
    // A number typed over the proposed one is an ordinary edit again.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { proposto_.reset(); });

    AbreGrade();
    DBGrid1->Primeira();
    // The window opens with the first centre in the fields and mostrada_ set to that row.
    MostraLinha();
}

void TFormCentroCusto::AbreGrade()
{
    DBGrid1->Abre(QStringLiteral("CentroCusto"), QStringLiteral("select ID, CODIGO, NOME from CENTROCUSTO order by CODIGO"));
}

void TFormCentroCusto::MostraLinha()
{
    const QVariantMap linha = DBGrid1->Atual();
    mostrada_ = linha;
    // A row with no CODIGO, as when the table is empty, leaves the field blank instead of "0".
    Edit1->setText(linha.value("CODIGO").isNull() ? QString() : QString::number(linha.value("CODIGO").toLongLong()));
    Edit2->setText(linha.value("NOME").toString());
}

void TFormCentroCusto::SpeedButton1Click()
{
    // The fields are cleared before the proposal, so the new number comes with an empty name.
    Edit1->clear();
    Edit2->clear();
    try {
        proposto_ = ProximoCodigo(Tabela());
        Edit1->setText(QString::number(*proposto_));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Edit1->setFocus();
}

void TFormCentroCusto::BitBtn1Click()
{
    // Text that is no code becomes "0". Code 0 writes nothing: the grid is reopened and the fields
    // show whichever row it makes current.
    const auto lido = CodigoDe(Edit1->text());
    if (!lido)
        Edit1->setText(QStringLiteral("0"));
    const qint64 codigo = lido.value_or(0);
    if (codigo != 0) {
        const QMap<QString, QString> valores{{QStringLiteral("NOME"), Edit2->text().trimmed()}};
        bool gravado = false;
        // Example: Novo proposes 7, and Confirme with 7 inserts centre 7. Had the user typed 3
        // over it, textEdited would have dropped the proposal, so 3 goes through GravaPorCodigo.
        // Setting the text from code does not fire textEdited.
        if (proposto_ && *proposto_ == codigo) {
            // A new centre: inserted, or refused when another terminal took the number meanwhile.
            Registro r;
            r.codigo = codigo;
            r.valores = valores;
            gravado = Grava(Tabela(), r);
        } else {
            gravado = GravaPorCodigo(Tabela(), codigo, valores, mostrada_);
        }
        // The proposal is dropped only after a save. A refused insert keeps it, so the next
        // Confirme tries to insert again.
        if (gravado)
            proposto_.reset();
        if (!gravado) {
            // Refused: the grid shows what is stored and the fields keep what was typed.
            // The centre stays as it was loaded, so Confirme is refused again until the
            // fields show the stored row (the window opened again, a save or "Excluir").
            AbreGrade();
            DBGrid1->Posiciona(QStringLiteral("CODIGO"), codigo);
            return;
        }
    }
    // After a save the fields and mostrada_ are refreshed from the stored row.
    AbreGrade();
    DBGrid1->Posiciona(QStringLiteral("CODIGO"), codigo);
    MostraLinha();
}

void TFormCentroCusto::SpeedButton2Click()
{
    if (!CodigoDe(Edit1->text()))
        Edit1->setText(QStringLiteral("0"));
    // The delete uses the code in the field at that moment, 0 when it was not a code.
    if (PerguntaExclui()) {
        TentaExclui([&] {
            Logon->Executa(QStringLiteral("delete from CENTROCUSTO where CODIGO = ?"), {CodigoDe(Edit1->text()).value_or(0)});
            return QString();
        });
        AbreGrade();
    }
    // Whether or not the delete went ahead, the fields show the grid's current row again, so any
    // text typed is dropped.
    MostraLinha();
}
