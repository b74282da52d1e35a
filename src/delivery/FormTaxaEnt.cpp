/*
 * Maintains the district delivery fees in ENTREGA and also serves as a fee picker. Free functions
 * do the database work: SalvaTaxa checks the name and the fee and saves by name, ExcluiTaxa
 * deletes in a transaction unless a DELIPED row uses the fee, and TaxaEscolhida formats a fee for
 * the caller. The dialog keeps mostrado_, the row as last copied or saved, and passes it to
 * SalvaTaxa so that the save compares against that row. When BitBtn1 reads "Selecione", choosing a
 * row or pressing the button accepts, and done stores the current row's fee in CodigoEscolhido.
 */
#include "delivery/FormTaxaEnt.h"
#include "delivery/PedidoDelivery.h"

#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

const Tabela& TabelaEntrega()
{
    // The table is built once; chaveTexto marks the key BAIRRO as text.
    static const Tabela t = [] {
        Tabela e(QStringLiteral("ENTREGA"), QStringLiteral("BAIRRO"), QStringLiteral("GEN_ID(ENTREGA,1)"),
                 {{QStringLiteral("TAXA"), QStringLiteral("taxa")}});
        e.chaveTexto = true;
        return e;
    }();
    return t;
}

QString SalvaTaxa(const QString& bairro, const QString& taxa, const Cadastro::Registro* mostrado)
{
    // The district's name is printed on delivery notes: no control codes in it.
    const QString nome = ValoresDigitados::SemControles(bairro).trimmed();
    // The name is checked after control codes are removed and it is trimmed, so a name of spaces
    // alone counts as blank.
    if (nome.isEmpty())
        return QStringLiteral("  Informe o bairro  ");
    // Example: "VILA NOVA DO SUL LESTE" has 22 characters and is refused. This is the same 20 that
    // caps Edit1.
    if (nome.size() > 20)
        return QStringLiteral("  O campo \"Bairro\" aceita no máximo 20 caracteres  ");
    // "abc" or "8,5O" is no fee: read as 0 it would deliver the district free.
    Decimal lido;
    if (QString recusa = ValoresDigitados::LeNumero(kLegendaTaxa, taxa, &lido, ValoresDigitados::kFloatPositivo);
        !recusa.isEmpty())
        return recusa;
    // The fee is rounded to two places before it is stored as text in the TAXA value.
    const Decimal valor = lido.Rounded(2);
    Registro r;
    // An existing row of this name supplies its ID and its other values. Without one a new row is
    // saved.
    if (auto lido = LeCodigo(TabelaEntrega(), nome))
        r = *lido;
    r.codigoTexto = nome;
    r.valores[QStringLiteral("TAXA")] = valor.FormatTrim();
    // The row of that name changes by its ID; a save racing another terminal's is
    // refused, and so is one over a fee changed since the window showed that row.
    r.lidos.clear();
    // Example: the window showed "CENTRO" but "JARDIM" is saved. The IDs differ, so lidos stay
    // empty and no comparison is made.
    if (mostrado && mostrado->id && mostrado->id == r.id)
        r.lidos = mostrado->lidos;
    return Salva(TabelaEntrega(), r);
}

QString ExcluiTaxa(qint64 id)
{
    Transacao t;
    // Claims the fee first, so an order picking it now waits for this answer.
    if (Logon->Executa(QStringLiteral("update ENTREGA set ID = ID where ID = ?"), {id}) != 1)
        return QString();
    // Any DELIPED row that references this fee's ID refuses the deletion. The early return skips
    // the commit.
    if (!Logon->Valor(QStringLiteral("select first 1 ID from DELIPED where TAXA = ?"), {id}).isNull())
        return QStringLiteral("  Taxa usada por um pedido em aberto, não pode ser excluida  ");
    Logon->Executa(QStringLiteral("delete from ENTREGA where ID = ?"), {id});
    t.Commit();
    return QString();
}

QString TaxaEscolhida(const QVariant& taxa)
{
    // Example: 5.5 gives "5,50". A null value reads as 0 and gives "0,00".
    return Decimal::FromVariant(taxa).Rounded(2).Format(2);
}

TFormTaxaEnt::TFormTaxaEnt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Cadastro Taxa Entrega :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro taxa de Entrega"), this));
    SpeedButton1 = BotaoRapido(QStringLiteral("Novo"), this);
    SpeedButton2 = BotaoRapido(QStringLiteral("Excluir"), this);
    SpeedButton3 = BotaoRapido(QStringLiteral("Sair"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton2, SpeedButton3}));
    DBGrid1 = new Grade({QStringLiteral("BAIRRO"), QStringLiteral("TAXA")}, this);
    DBGrid1->setColumnWidth(0, 200);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Selecione o bairro e tecle Enter"), this));
    auto* grupo = new QGroupBox(QStringLiteral("| Cadastrar bairros / taxa entrega |"), this);
    auto* g = new QGridLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    // Matches the 20-character limit that SalvaTaxa enforces.
    Edit1->setMaxLength(20);
    Edit2 = new QLineEdit(grupo);
    Maiusculas(Edit1);
    Maiusculas(Edit2);
    g->addWidget(new QLabel(QStringLiteral("Bairro"), grupo), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(kLegendaTaxa, grupo), 1, 0);
    g->addWidget(Edit2, 1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), grupo);
    g->addWidget(BitBtn1, 0, 2, 2, 1);
    lay->addWidget(grupo);
    resize(460, 520);

    // Enter moves from district to fee, and from fee to the button.
    EnterVai(Edit1, Edit2);
    EnterVai(Edit2, BitBtn1);
    CampoNumero(Edit2, kLegendaTaxa, TipoNumero::Dinheiro, ValoresDigitados::kFloatPositivo);
    connect(DBGrid1, &Grade::Mudou, this, &TFormTaxaEnt::CopiaAtual);
    // In picker mode, choosing a row copies it and closes the dialog accepted.
    connect(DBGrid1, &Grade::Escolheu, this, [this] {
        CopiaAtual();
        if (Seletor())
            accept();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormTaxaEnt::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormTaxaEnt::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTaxaEnt::BitBtn1Click);

    AbreGrade(true);
    DBGrid1->Primeira();
    CopiaAtual();
}

bool TFormTaxaEnt::Seletor() const { return BitBtn1->text() == QLatin1String("Selecione"); }

void TFormTaxaEnt::AbreGrade(bool ordenada)
{
    // TAXA is shown with two places and a comma, for example 5.5 as "5,50". VALOR keeps the raw
    // number for done.
    DBGrid1->Abre(QStringLiteral("ENTREGA"),
                  QStringLiteral("select ID, BAIRRO, replace(cast(cast(TAXA as numeric(12,2)) as varchar(20)), '.', ',') "
                                 "as TAXA, TAXA as VALOR from ENTREGA")
                      + (ordenada ? QStringLiteral(" order by BAIRRO") : QString()));
}

void TFormTaxaEnt::CopiaAtual()
{
    if (DBGrid1->Linhas() == 0)
        return;
    Edit1->setText(DBGrid1->Valor(QStringLiteral("BAIRRO")).toString());
    Edit2->setText(DBGrid1->Valor(QStringLiteral("TAXA")).toString());
    // Cleared before the read, so a failed read leaves no comparison with an older row.
    mostrado_.reset();
    Tenta([&] {
        mostrado_ = LeCodigo(TabelaEntrega(), Edit1->text().trimmed());
        return QString();
    });
}

void TFormTaxaEnt::SpeedButton1Click()
{
    // mostrado_ is kept; SalvaTaxa uses it only when the name saved is that row's.
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TFormTaxaEnt::SpeedButton2Click()
{
    // The ID is null on an empty grid, and then nothing is asked.
    const QVariant id = DBGrid1->Valor(QStringLiteral("ID"));
    if (!id.isNull() && PerguntaExclui())
        TentaExclui([&] { return ExcluiTaxa(id.toLongLong()); });
    // The grid is reopened in order and copied, whatever the outcome.
    AbreGrade(true);
    CopiaAtual();
}

void TFormTaxaEnt::BitBtn1Click()
{
    // In picker mode the button only accepts and saves nothing.
    if (Seletor()) {
        accept();
        return;
    }
    // Nothing typed is no fee either: a free district is registered with 0.
    if (!LeCampo(Edit2, std::nullopt))
        return;
    // Cleaned the same way SalvaTaxa cleans it, so the positioning and the reread below use the
    // stored name.
    const QString bairro = ValoresDigitados::SemControles(Edit1->text()).trimmed();
    if (!Tenta([&] {
            // A refusal or an error returns here, keeping the typed fields and the grid as they
            // were.
            return SemConflito([&] { return SalvaTaxa(bairro, Edit2->text(), mostrado_ ? &*mostrado_ : nullptr); });
        }))
        return;
    // Reopened without the order by clause, then moved to the saved district.
    AbreGrade(false);
    DBGrid1->Posiciona(QStringLiteral("BAIRRO"), bairro);
    // What this window saved is what it shows now: its next save compares with it.
    Tenta([&] {
        mostrado_ = LeCodigo(TabelaEntrega(), bairro);
        return QString();
    });
}

void TFormTaxaEnt::done(int r)
{
    // Read before the tables are closed, whether the dialog is accepted or rejected. With no row
    // it gives "0,00".
    CodigoEscolhido = TaxaEscolhida(DBGrid1->Valor(QStringLiteral("VALOR")));
    Logon->FechaTabelas();
    QDialog::done(r);
}
