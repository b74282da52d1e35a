/*
 * A read-only table that copies each row of an executed query into memory as a map keyed by
 * upper-case column names, then fills cells only for the columns given at construction. Abre runs
 * a shared query through Logon and passes the result to Carrega. Atual, Valor, Posiciona and
 * IdDoCodigo work on that in-memory copy, not on the cell texts. Clicks, key presses and key
 * releases emit Mudou; a double click or Enter emits Escolheu, so listeners re-read Atual when
 * these fire.
 */
#include "foundation/Grade.h"

#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "platform/Decimal.h"
#include "platform/Dialogs.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Cadastro {

Grade::Grade(const QStringList& colunas, QWidget* parent) : QTableWidget(parent), colunas_(colunas)
{
    setColumnCount(colunas.size());
    setHorizontalHeaderLabels(colunas);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::cellClicked, this, &Grade::Mudou);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
        emit Mudou();
        emit Escolheu();
    });
}

void Grade::Carrega(QSqlQuery& q)
{
    // Read before the rows are replaced, so a reload can come back to the same row number.
    const int antes = currentRow();
    linhas_.clear();
    // Taken once: the driver asks the catalog for every scaled column on each call.
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QVariantMap linha;
        for (int i = 0; i < rec.count(); ++i)
            linha[rec.fieldName(i).toUpper()] = q.value(i);
        linhas_ << linha;
    }
    setRowCount(linhas_.size());
    QStringList chaves;
    QList<bool> dinheiros;
    // Names are upper-cased once here to match the keys of linhas_ and dinheiro_, so the case of a
    // header does not matter.
    for (const QString& coluna : colunas_) {
        chaves << coluna.toUpper();
        dinheiros << dinheiro_.contains(chaves.last());
    }
    for (int r = 0; r < linhas_.size(); ++r) {
        for (int c = 0; c < colunas_.size(); ++c) {
            const QVariant v = linhas_[r].value(chaves[c]);
            const bool dinheiro = dinheiros[c];
            // A null value shows as empty. A money column goes through Decimal with two decimals.
            // A date uses the PtBr format. Anything else shows its toString.
            const QString texto = v.isNull() ? QString()
                                  : dinheiro ? Decimal::FromVariant(v).Format(2)
                                  : v.metaType() == QMetaType::fromType<QDate>() ? PtBr::FormatDate(v.toDate())
                                                                                  : v.toString();
            auto* item = new QTableWidgetItem(texto);
            if (dinheiro)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
    // qBound clamps the old row: 7 over 5 rows gives row 4, and -1 (no current row) gives row 0.
    // An empty result sets no current row here.
    if (!linhas_.isEmpty())
        setCurrentCell(qBound(0, antes, int(linhas_.size()) - 1), 0);
}

void Grade::Abre(const QString& consulta, const QString& sql, const QVariantList& valores)
{
    try {
        // When ExecutaSql throws, Carrega is never reached, so the grid keeps its previous rows
        // and only the error box appears.
        Carrega(Logon->ExecutaSql(consulta, sql, valores, QStringLiteral("open")));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

QVariantMap Grade::Atual() const
{
    const int r = currentRow();
    // Out of range gives an empty map, so Valor then answers an invalid QVariant.
    return r >= 0 && r < linhas_.size() ? linhas_[r] : QVariantMap();
}

bool Grade::Posiciona(const QString& coluna, const QVariant& valor)
{
    for (int r = 0; r < linhas_.size(); ++r) {
        const QVariant v = linhas_[r].value(coluna.toUpper());
        // Values are compared as text, so 7 matches "7"; nulls never match, and the first matching
        // row wins.
        if (!v.isNull() && v.toString() == valor.toString()) {
            setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

QVariant Grade::IdDoCodigo(const QString& chave, const QString& codigo)
{
    const auto c = CodigoDe(codigo);
    if (!c)
        return QVariant();
    const QVariant atual = Valor(chave);
    // The current row is kept when its key already equals the number; otherwise the key is
    // searched as the number's decimal text.
    if ((atual.isNull() || atual.toLongLong() != *c) && !Posiciona(chave, QString::number(*c)))
        return QVariant();
    return Valor(QStringLiteral("ID"));
}

void Grade::Primeira()
{
    if (!linhas_.isEmpty())
        setCurrentCell(0, 0);
}

void Grade::keyPressEvent(QKeyEvent* e)
{
    // Enter is consumed: it is not passed to QTableWidget, so the row does not move and Mudou is
    // not emitted.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit Escolheu();
        return;
    }
    // The base handler runs first, so the row moved by an arrow key is already current when Mudou
    // fires.
    QTableWidget::keyPressEvent(e);
    emit Mudou();
}

void Grade::keyReleaseEvent(QKeyEvent* e)
{
    QTableWidget::keyReleaseEvent(e);
    // Release also emits, so one keystroke gives Mudou twice.
    emit Mudou();
}
}  // namespace Cadastro
