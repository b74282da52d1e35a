/*
 * The "Produtos vendidos Garcom" dialog: waiter and category lists from VENDEDOR and TIPOS, each
 * with a leading empty entry, and two identical period lists from CONTDATA, newest first. Imprime
 * orders the two chosen periods by number and passes the optional waiter and category to
 * VendasRel::ProdutosGarcom through EmEspera. It also passes the date texts of both lists and
 * sends the resulting text lines to the preview.
 */
#include "stock_reports/FormVendGarcom.h"

#include "foundation/Logon.h"
#include "platform/CursorEspera.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"
#include "stock_reports/VendasRelatorios.h"

#include <QComboBox>
#include <QSqlQuery>

namespace {

// Each entry shows column 1 of the query and carries column 0 as its data. With vazio set, an
// entry with null data is added first.
QComboBox* Lista(QWidget* parent, TLogon& l, const QString& consulta, const QString& sql, bool vazio)
{
    auto* c = new QComboBox(parent);
    if (vazio)
        c->addItem(QString(), QVariant());
    QSqlQuery& q = l.ExecutaSql(consulta, sql, QStringLiteral("open"));
    while (q.next())
        c->addItem(q.value(1).toString().trimmed(), q.value(0));
    // With vazio set and at least one row, index 1 is chosen, which is the first real row.
    // Otherwise index 0 is chosen. The default is therefore the first name in alphabetical order,
    // not the empty no-filter entry.
    c->setCurrentIndex(c->count() > (vazio ? 1 : 0) ? (vazio ? 1 : 0) : 0);
    return c;
}

std::optional<qint64> Escolha(const QComboBox* c)
{
    const QVariant v = c->currentData();
    // The empty entry's null data gives nullopt, which tells ProdutosGarcom to drop that filter.
    return v.isValid() && !v.isNull() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}

}  // namespace

TFormVendGarcom::TFormVendGarcom(QWidget* parent)
    : TRelatorioBase(QStringLiteral("Produtos vendidos Garcom"), parent, QStringLiteral("Imprimir"),
                     QStringLiteral("Retornar"))
{
    Vendedor = Lista(this, *Logon, QStringLiteral("Vendedor"),
                     QStringLiteral("select CODIGO, lpad(CODIGO, 3, '0') || ' ' || NOME from VENDEDOR order by NOME"), true);
    Classe = Lista(this, *Logon, QStringLiteral("Tipos"),
                   QStringLiteral("select CODIGO, lpad(CODIGO, 3, '0') || ' ' || NOME from TIPOS order by NOME"), true);
    Cx1 = new QComboBox(this);
    Cx2 = new QComboBox(this);
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("ContData"),
                                     QStringLiteral("select CAIXA, DATA from CONTDATA order by DATA desc, CAIXA desc"),
                                     QStringLiteral("open"));
    while (q.next()) {
        const QString data = PtBr::FormatDate(q.value(1).toDate());
        // Both lists get the same entry: the formatted date, then the period number in
        // parentheses, with the number as data.
        for (QComboBox* c : {Cx1, Cx2})
            c->addItem(data + QStringLiteral("  (") + q.value(0).toString() + u')', q.value(0));
    }
    Campo(QStringLiteral("Selecione Garcom"), Vendedor);
    Campo(QStringLiteral("ou Selecione a Categoria"), Classe);
    Campo(QStringLiteral("Informe o intervalo de caixas"), Cx1);
    Campo(QStringLiteral("a"), Cx2);
}

void TFormVendGarcom::Imprime()
{
    // An index of -1 can only happen when CONTDATA returned no rows.
    if (Cx1->currentIndex() < 0 || Cx2->currentIndex() < 0) {
        Dialogs::Notice(QStringLiteral(" Erro no Preenchimento  "));
        return;
    }
    // qMin and qMax make the range work whichever list holds the later period.
    const qint64 c1 = Cx1->currentData().toLongLong(), c2 = Cx2->currentData().toLongLong();
    IniciaTexto(imptexto);
    try {
        imptexto.Lines = EmEspera([&] {
            // section(' ', 0, 0) keeps only the date part, before the first space.
            return VendasRel::ProdutosGarcom(*Logon, Escolha(Vendedor), Escolha(Classe), qMin(c1, c2), qMax(c1, c2),
                                             Cx1->currentText().section(u' ', 0, 0),
                                             Cx2->currentText().section(u' ', 0, 0));
        });
    } catch (const std::exception&) {
        // Any std::exception raised while building the lines gives the same fill-in notice, and
        // nothing is shown.
        Dialogs::Notice(QStringLiteral(" Erro no Preenchimento  "));
        return;
    }
    SaidaVisualizar(imptexto);
}
