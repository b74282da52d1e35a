/*
 * A search dialog over the vendedor table. On opening it lists the first 20 rows ordered by name.
 * Each change to the text field re-queries up to 25 rows whose name matches the typed text in
 * upper case. Enche runs each query through Logon and refills the two-column grid, then selects
 * its first row. Return or a double click in the grid accepts, and done stores the current row's
 * code in CodigoEscolhido on any close.
 */
#include "finance/FormBuscaVend.h"

#include "closing/Campos.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

TFormBuscaVend::TFormBuscaVend(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Busca"));
    resize(480, 420);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Pesquisa Vendedor"), this));
    lay->addWidget(new QLabel(QStringLiteral("Digite Pesquisar"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setToolTip(QStringLiteral("Digite o nome ou somente parte dele"));
    lay->addWidget(Edit1);
    DBGrid1 = NovaGrade({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, this);
    lay->addWidget(DBGrid1, 1);
    EnterMoveFoco(Edit1, DBGrid1);
    connect(Edit1, &QLineEdit::textChanged, this, &TFormBuscaVend::Edit1Change);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // A widget shortcut, so Return accepts only while the grid has focus; in the text field Return
    // moves focus to the grid instead.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), DBGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, &QDialog::accept);
    FormCreate();
}

void TFormBuscaVend::Enche(const QString& sql, const QVariantList& valores)
{
    // The grid is emptied before the query, so a failed query leaves no rows and CodigoEscolhido
    // becomes "0".
    DBGrid1->setRowCount(0);
    try {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Vendedor"), sql, valores, QStringLiteral("OPEN"));
        while (q.next()) {
            const int i = DBGrid1->rowCount();
            DBGrid1->insertRow(i);
            DBGrid1->setItem(i, 0, new QTableWidgetItem(q.value(0).toString()));
            DBGrid1->setItem(i, 1, new QTableWidgetItem(q.value(1).toString()));
        }
        // The result set is released only on the success path.
        q.finish();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TFormBuscaVend::FormCreate()
{
    Enche(QStringLiteral("select first 20 codigo, nome from vendedor order by nome"), {});
}

void TFormBuscaVend::Edit1Change()
{
    // The text is upper-cased and wrapped in %, so "sil" becomes "%SIL%". Empty text gives "%%",
    // which matches up to 25 rows, in no set order because this query has no order by.
    Enche(QStringLiteral("select first 25 codigo, nome from vendedor where nome like ?"),
          {QStringLiteral("%") + Edit1->text().toUpper() + QStringLiteral("%")});
}

void TFormBuscaVend::done(int r)
{
    const int i = DBGrid1->currentRow();
    // done runs for accept, reject and close alike. Without a current row with an item, the code
    // is "0".
    CodigoEscolhido = i >= 0 && DBGrid1->item(i, 0) ? DBGrid1->item(i, 0)->text() : QStringLiteral("0");
    QDialog::done(r);
}
