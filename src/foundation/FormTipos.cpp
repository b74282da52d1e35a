/*
 * A register of the product categories. It is a dialog over the TIPOS table with a code, a name,
 * an "active on the menu" flag and an icon, and below them a grid that lists every row by name.
 * Each move in the grid (Mudou) reloads the fields through MostraLinha and refreshes the icon from
 * the code. MostraLinha keeps the row as read in mostrada_, and BitBtn1Click passes it to
 * GravaPorCodigo with the new values, then reopens the grid and, after a successful save, takes
 * the stored row as the new mostrada_. "Novo" and delete work from the code typed in Edit1, not
 * from the grid's position.
 */
#include "foundation/FormTipos.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

// The lambda runs on the first call only; later calls return the same static object, so every
// window and every static caller share one description.
const Cadastro::Tabela& TFormTipos::Tabela()
{
    static const Cadastro::Tabela t = [] {
        Cadastro::Tabela t(QStringLiteral("TIPOS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ID(OUTROS,1)"),
                           {{QStringLiteral("NOME"), QStringLiteral("Nome")},
                            {QStringLiteral("ATIVO"), QStringLiteral("Ativar no Cardapio")}});
        // A group is active unless marked "N": a blank one shows as "S" and is saved so.
        t.VazioComo({QStringLiteral("ATIVO")}, QStringLiteral("S"));
        return t;
    }();
    return t;
}

TFormTipos::TFormTipos(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: CATEGORIAS DOS PRODUTOS :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro de Categorias"), this));

    auto* grupo = new QGroupBox(QStringLiteral("| Categorias |"), this);
    auto* g = new QGridLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    Edit2 = new QLineEdit(grupo);
    Maiusculas(Edit1);
    Maiusculas(Edit2);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), grupo), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome"), grupo), 1, 0);
    g->addWidget(Edit2, 1, 1);
    // Index 0 is SIM and 1 is NAO. MostraLinha and BitBtn1Click both rely on this order when they
    // map to "S" and "N".
    RadioGroup1 = new RadioGroup(QStringLiteral("| Ativar no Cardapio |"), {QStringLiteral("SIM"), QStringLiteral("NAO")}, 2, grupo);
    g->addWidget(RadioGroup1, 2, 0, 1, 2);
    auto* painel = new QGroupBox(QStringLiteral("Icone do Produto"), grupo);
    auto* pl = new QVBoxLayout(painel);
    Image3 = new QLabel(painel);
    Image3->setMinimumSize(64, 52);
    Image3->setAlignment(Qt::AlignCenter);
    BitBtn2 = new QPushButton(QStringLiteral("&Alterar Imagem"), painel);
    pl->addWidget(Image3);
    pl->addWidget(BitBtn2);
    g->addWidget(painel, 0, 2, 3, 1);
    lay->addWidget(grupo);

    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ATIVO")}, this);
    lay->addWidget(DBGrid1, 1);

    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton7 = BotaoRapido(QString(), this);
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton3, BitBtn1, SpeedButton7}));

    // Enter goes from the code to the name and then to the confirm button, in that order.
    EnterCadeia({Edit1, Edit2, BitBtn1});
    connect(DBGrid1, &Grade::Mudou, this, &TFormTipos::DBGrid1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormTipos::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormTipos::SpeedButton3Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormTipos::SpeedButton7Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTipos::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormTipos::BitBtn2Click);
    // This runs last, after every widget exists and every signal is connected, so the first row is
    // on show when the window opens.
    FormCreate();
}

void TFormTipos::AbreGrade()
{
    DBGrid1->Abre(QStringLiteral("Tipos"), QStringLiteral("select * from tipos order by nome "));
}

void TFormTipos::MostraLinha()
{
    const QVariantMap linha = DBGrid1->Atual();
    mostrada_ = linha;
    // With no current row the map is empty and every value is null. The code then shows blank
    // rather than 0, the name shows blank and the flag below falls back to SIM.
    Edit1->setText(linha.value("CODIGO").isNull() ? QString() : QString::number(linha.value("CODIGO").toLongLong()));
    Edit2->setText(linha.value("NOME").toString());
    // Any value other than "N", a blank one included, selects SIM. This agrees with the table's
    // rule that a blank ATIVO counts as "S".
    RadioGroup1->SetItemIndex(linha.value("ATIVO").toString() == QLatin1String("N") ? 1 : 0);
}

void TFormTipos::FormCreate()
{
    LegendasComando(SpeedButton1, SpeedButton3, SpeedButton7);
    AbreGrade();
    DBGrid1->Primeira();
    MostraLinha();
    // MostraImagem also rewrites Edit1 to its six-digit form, so a code of 12 shows as "000012"
    // once the icon is looked up.
    fotoClick();
}

void TFormTipos::DBGrid1Click()
{
    MostraLinha();
    fotoClick();
}

// Category icons use the prefix "G", so code 12 is looked for as "G000012.jpg" in the images
// folder.
void TFormTipos::fotoClick() { MostraImagem(Image3, Edit1, QStringLiteral("G")); }

void TFormTipos::SpeedButton1Click()
{
    Edit1->clear();
    Edit2->clear();
    try {
        // If the next code cannot be read, the SqlError is swallowed and the code field stays
        // empty for the user to type one.
        Edit1->setText(QString::number(ProximoCodigo(Tabela())));
    } catch (const SqlError&) {
    }
    // With the proposed code already in Edit1, this shows that code's icon if a file for it
    // exists.
    fotoClick();
    Edit1->setFocus();
}

void TFormTipos::BitBtn1Click()
{
    // When the text does not read as a number, the row is saved under code 0 and the field shows
    // 0, so the code used is visible.
    const auto lido = CodigoDe(Edit1->text());
    if (!lido)
        Edit1->setText(QStringLiteral("0"));
    const qint64 codigo = lido.value_or(0);
    // SIM (index 0) is stored as "S"; any other choice is stored as "N".
    const QString ativo = RadioGroup1->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N");
    const bool gravou =
        GravaPorCodigo(Tabela(), codigo, {{QStringLiteral("NOME"), Edit2->text()}, {QStringLiteral("ATIVO"), ativo}}, mostrada_);
    // The grid is reopened whether or not the save went through, so it lists the table as it now
    // stands.
    AbreGrade();
    // Saved, the row is on show as stored; refused, it stays as read until it is shown again.
    if (gravou && DBGrid1->Posiciona(QStringLiteral("CODIGO"), codigo))
        mostrada_ = DBGrid1->Atual();
}

void TFormTipos::SpeedButton3Click()
{
    // A code that does not read as a number is replaced by "0" before the lookup below.
    if (!CodigoDe(Edit1->text()))
        Edit1->setText(QStringLiteral("0"));
    // The row whose code the window shows, not whichever row the grid was left on.
    const QVariant id = DBGrid1->IdDoCodigo(QStringLiteral("CODIGO"), Edit1->text());
    // Nothing is deleted when no listed row has that code or when the user declines; the fields
    // are still reloaded below.
    if (!id.isNull() && PerguntaExclui()) {
        // When TentaExclui reports failure the method returns at once, and the grid, the fields
        // and the focus stay as they were.
        if (!TentaExclui([&] {
                Exclui(Tabela(), id.toLongLong());
                return QString();
            }))
            return;
        AbreGrade();
    }
    // After a delete, the fields show wherever the reopened grid now stands, not the deleted code.
    MostraLinha();
    Edit1->setFocus();
    fotoClick();
}

void TFormTipos::SpeedButton7Click() { close(); }

// Replaces the icon file for the code in Edit1, using the same "G" prefix as fotoClick.
void TFormTipos::BitBtn2Click() { AlteraImagem(this, Image3, Edit1, QStringLiteral("G")); }
