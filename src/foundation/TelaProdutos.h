#pragma once
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>

// Small pieces shared by the product windows (lookup, kits, digital menu).
namespace TelaProdutos {

// The large bold heading at the top of a window.
inline QLabel* Titulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A read-only grid that selects whole rows; the column `estica` takes the spare width.
inline QTableWidget* Grade(const QStringList& colunas, int estica, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(colunas.size()), parent);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    if (estica >= 0)
        g->horizontalHeader()->setSectionResizeMode(estica, QHeaderView::Stretch);
    return g;
}

// Sets a cell's text; numbers go to the right.
inline void Celula(QTableWidget* g, int linha, int coluna, const QString& texto, bool direita = false)
{
    auto* it = new QTableWidgetItem(texto);
    if (direita)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, it);
}

// Enter (either key) pressed: the windows move to the next field with it.
inline bool TeclaEnter(const QEvent* ev)
{
    if (ev->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<const QKeyEvent*>(ev)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// A field left or entered by the user, not by the window losing or regaining
// the focus to a message box or a menu: the fields' exit steps run on these.
inline bool FocoMudou(const QEvent* ev, QEvent::Type tipo)
{
    if (ev->type() != tipo)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(ev)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
inline bool Saiu(const QEvent* ev) { return FocoMudou(ev, QEvent::FocusOut); }
inline bool Entrou(const QEvent* ev) { return FocoMudou(ev, QEvent::FocusIn); }

}  // namespace TelaProdutos
