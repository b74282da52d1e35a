/*
 * Looks up products by name or code. The constructor lists the first products by name. Each
 * keystroke runs PesquisaProdutos, which uses the in-memory catalogue when it can. Otherwise it
 * runs a prefix query, followed by a LIKE scan that only fills the rows left over. Mostra rebuilds
 * the grid and the panel above it. On closing, done stores the current row's code in
 * CodigoEscolhido, or an empty text when Escape set escapado_.
 */
#include "foundation/FormLcPro.h"
#include "foundation/Cadastro.h"

#include "foundation/CatalogoProdutos.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/TelaProdutos.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Appends rows until the list holds limite. For example, with 18 rows already and limite 25, at
// most 7 more are read.
QList<ProdutoListado> Le(QSqlQuery& q, int limite, QList<ProdutoListado> lista = {})
{
    while (lista.size() < limite && q.next())
        lista << ProdutoListado{q.value(0).toString(), q.value(1).toString(), Decimal::FromVariant(q.value(2))};
    return lista;
}

// Same cap for rows already fetched; a missing column value reads as an empty string.
QList<ProdutoListado> Le(const QList<QVariantList>& linhas, int limite, QList<ProdutoListado> lista = {})
{
    for (const QVariantList& l : linhas) {
        if (lista.size() >= limite)
            break;
        lista << ProdutoListado{l.value(0).toString(), l.value(1).toString(), Decimal::FromVariant(l.value(2))};
    }
    return lista;
}

}  // namespace

QList<ProdutoListado> PrimeirosProdutos(TLogon& logon, int limite)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select first %1 CODIGO, NOME, VALOR from PRODUTOS order by NOME")
                                        .arg(limite),
                                    {}, QStringLiteral("open"));
    return Le(q, limite);
}

QList<ProdutoListado> PesquisaProdutos(TLogon& logon, const QString& texto, bool porCodigo, int limite)
{
    // Runs on every keystroke: both statements stay prepared between keys.
    const QString coluna = porCodigo ? QStringLiteral("CODIGO") : QStringLiteral("NOME");
    // The search text is compared in capitals.
    const QString t = texto.toUpper();
    // From memory while the products' change counter stands still.
    if (const auto achados = CatalogoProdutos::De(logon).Pesquisa(logon, t, porCodigo, limite)) {
        QList<ProdutoListado> lista;
        for (const CatalogoProdutos::Linha& l : *achados)
            lista << ProdutoListado{l.codigo, l.nome, Decimal::FromVariant(l.valor)};
        return lista;
    }
    // Only one of two fixed column names is spliced into the statement; the typed text is always a
    // bound parameter.
    QList<ProdutoListado> lista = Le(
        logon.LeCorrente(QStringLiteral("select first %1 CODIGO, NOME, VALOR from PRODUTOS where %2 starting with ? "
                                        "order by %2")
                             .arg(limite)
                             .arg(coluna),
                         {t}, limite),
        limite);
    // When the prefix rows already fill the list, or the text is empty (which every value starts
    // with), the scan is skipped.
    if (lista.size() >= limite || t.isEmpty())
        return lista;
    // The text typed is a LIKE pattern on purpose: "%" and "_" work as wildcards.
    return Le(logon.LeCorrente(QStringLiteral("select first %1 CODIGO, NOME, VALOR from PRODUTOS where %2 like ? and "
                                              "not (%2 starting with ?)")
                                   .arg(limite)
                                   .arg(coluna),
                               {QLatin1Char('%') + t + QLatin1Char('%'), t}, limite),
              limite, lista);
}

TFormLcPro::TFormLcPro(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Localiza Produto"));
    resize(620, 520);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(TelaProdutos::Titulo(QStringLiteral("Pesquisa Produtos"), this));

    auto* topo = new QHBoxLayout;
    auto* digite = new QVBoxLayout;
    digite->addWidget(new QLabel(QStringLiteral("Digite"), this));
    Edit1 = new QLineEdit(this);
    digite->addWidget(Edit1);
    topo->addLayout(digite, 1);
    RadioGroup1 = new QGroupBox(QStringLiteral("| Localiza Produto |"), this);
    auto* radios = new QHBoxLayout(RadioGroup1);
    RadioNome = new QRadioButton(QStringLiteral("Nome"), RadioGroup1);
    RadioCodigo = new QRadioButton(QStringLiteral("Codigo"), RadioGroup1);
    radios->addWidget(RadioNome);
    radios->addWidget(RadioCodigo);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(RadioNome, 0);
    grupo->addButton(RadioCodigo, 1);
    topo->addWidget(RadioGroup1);
    lay->addLayout(topo);

    auto* painel = new QHBoxLayout;
    LabelCodigo = new QLabel(this);
    LabelNome = new QLabel(this);
    LabelCodigo->setMinimumWidth(120);
    painel->addWidget(LabelCodigo);
    painel->addWidget(LabelNome, 1);
    lay->addLayout(painel);

    DBGrid1 = TelaProdutos::Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")}, 1, this);
    lay->addWidget(DBGrid1, 1);
    BotaoNovo = Cadastro::BotaoNovoDaBusca(this, lay);

    RadioNome->setChecked(true);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormLcPro::Edit1Change);
    connect(grupo, &QButtonGroup::idClicked, this, &TFormLcPro::RadioGroup1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormLcPro::DBGrid1DblClick);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TFormLcPro::AtualizaPainel);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    try {
        // If this query fails, the dialog opens with an empty list instead of failing.
        Mostra(PrimeirosProdutos(*Logon, 20));
    } catch (const SqlError&) {
        Mostra({});
    }
    Edit1->setFocus();
}

int TFormLcPro::ItemIndex() const { return RadioCodigo->isChecked() ? 1 : 0; }

// setChecked does not emit idClicked, so the mode change is applied by calling RadioGroup1Click
// directly.
void TFormLcPro::SetItemIndex(int indice)
{
    if (indice == ItemIndex())
        return;
    (indice == 1 ? RadioCodigo : RadioNome)->setChecked(true);
    RadioGroup1Click();
}

QString TFormLcPro::CodigoAtual() const
{
    const int r = DBGrid1->currentRow();
    if (DBGrid1->rowCount() == 0)
        return QStringLiteral("0");
    // With rows but no current row, row 0 is used.
    const QTableWidgetItem* it = DBGrid1->item(r < 0 ? 0 : r, 0);
    return it ? it->text() : QStringLiteral("0");
}

void TFormLcPro::Edit1Change()
{
    // A failing search leaves the list as it was.
    try {
        // Mode 1 searches codes, otherwise names.
        Mostra(PesquisaProdutos(*Logon, Edit1->text(), ItemIndex() == 1));
    } catch (const SqlError&) {
    }
}

void TFormLcPro::RadioGroup1Click()
{
    // The blocker stops clearing the text from starting its own search, so exactly one search runs
    // for the empty text.
    const QSignalBlocker b(Edit1);
    Edit1->clear();
    Edit1Change();
}

void TFormLcPro::DBGrid1DblClick() { accept(); }

void TFormLcPro::done(int r)
{
    // Departure: Escape is the way out without a choice. The first row it handed
    // back was booked in place of the product half typed on the service screen.
    CodigoEscolhido = escapado_ ? QString() : CodigoAtual();
    DescricaoEscolhida = CodigoEscolhido;
    escapado_ = false;
    QDialog::done(r);
}

void TFormLcPro::keyPressEvent(QKeyEvent* e)
{
    // The flag must be set before reject, because reject leads to done, which reads it.
    if (e->matches(QKeySequence::Cancel)) {
        escapado_ = true;
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormLcPro::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter in the text moves to the list; Enter in the list chooses its current row.
    if (TelaProdutos::TeclaEnter(ev) && (obj == Edit1 || obj == DBGrid1)) {
        if (obj == Edit1)
            DBGrid1->setFocus();
        else
            accept();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormLcPro::Mostra(const QList<ProdutoListado>& lista)
{
    // Blocked so refilling the grid does not refresh the panel once per row; it is refreshed once
    // at the end.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(lista.size()));
    for (int r = 0; r < lista.size(); ++r) {
        const ProdutoListado& p = lista[r];
        TelaProdutos::Celula(DBGrid1, r, 0, p.codigo);
        TelaProdutos::Celula(DBGrid1, r, 1, p.nome);
        TelaProdutos::Celula(DBGrid1, r, 2, PtBr::FormatFloat(u"0.00", p.valor), true);
    }
    if (!lista.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    AtualizaPainel();
}

void TFormLcPro::AtualizaPainel()
{
    const int r = DBGrid1->currentRow();
    const bool vazio = DBGrid1->rowCount() == 0 || r < 0;
    LabelCodigo->setText(vazio ? QString() : DBGrid1->item(r, 0)->text());
    LabelNome->setText(vazio ? QString() : DBGrid1->item(r, 1)->text());
}
