/*
 * Builds the kitchen monitor page: a read-only table of the queue rows, plus a button that deletes
 * the selected one. A timer re-reads the queue through LeMonitor while the page is shown.
 * showEvent and hideEvent start and stop it through TabSheet7Enter and TabSheet7Exit. Every cell
 * carries its row's id, so Selecionado can recover the order wherever it sits. Mostra rebuilds the
 * table only when the rows changed, and puts the selection back on the same id. Conexao uses the
 * connection given to the constructor, else the program's Logon.
 */
#include "service/MonitorCozinha.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// NColunas sits after the last column, so it is their count: the grid's width and the resize-mode
// loop both follow it.
enum Coluna { CMesa, CHora, CGarcom, CProduto, CQuant, NColunas };

// Each of a row's five cells stores the same id under Qt::UserRole; Selecionado reads it from the
// CMesa cell only, so that column must always be filled.
QTableWidgetItem* Celula(const QString& texto, qint64 id, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* c = new QTableWidgetItem(texto);
    c->setData(Qt::UserRole, id);
    c->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return c;
}

}  // namespace

MonitorCozinha::MonitorCozinha(QWidget* parent, TLogon* logon) : QWidget(parent), logon_(logon)
{
    setWindowTitle(QStringLiteral("Monitor Cozinha"));
    DBGrid2 = new QTableWidget(0, NColunas, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setHorizontalHeaderLabels(
        {QStringLiteral("MESA"), QStringLiteral("HORA"), QStringLiteral("GARCOM"), QStringLiteral("PRODUTO"),
         QStringLiteral("QUANT")});
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setWordWrap(true);
    DBGrid2->setAlternatingRowColors(true);
    DBGrid2->verticalHeader()->hide();
    QFont f = DBGrid2->font();
    f.setPointSize(kPontos);
    DBGrid2->setFont(f);
    QFont titulo = f;
    titulo.setBold(true);
    // The header is 4 points smaller than the rows: 18 against 22.
    titulo.setPointSize(kPontos - 4);
    DBGrid2->horizontalHeader()->setFont(titulo);
    // The short columns as wide as what they hold, the product takes what is left
    // and every row is as tall as its wrapped text: the fixed widths of the large
    // type ran past a 1024 pixels screen.
    for (int c = 0; c < NColunas; ++c)
        DBGrid2->horizontalHeader()->setSectionResizeMode(
            c, c == CProduto ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    DBGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    BitBtn8 = new QPushButton(QStringLiteral("Excluir Pedido Cozinha Selecionado"), this);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    QFont fb = BitBtn8->font();
    // The button's text is 6 points below the queue's, 16 with kPontos at 22.
    fb.setPointSize(kPontos - 6);
    BitBtn8->setFont(fb);
    BitBtn8->setMinimumHeight(56);
    connect(BitBtn8, &QPushButton::clicked, this, &MonitorCozinha::BitBtn8Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(BitBtn8);

    Timer = new QTimer(this);
    // The timer is only started by TabSheet7Enter, so building the page reads nothing yet.
    Timer->setInterval(kIntervalo);
    connect(Timer, &QTimer::timeout, this, &MonitorCozinha::Atualiza);
}

TLogon& MonitorCozinha::Conexao() const
{
    return logon_ ? *logon_ : *Logon;
}

qint64 MonitorCozinha::Selecionado() const
{
    const int linha = DBGrid2->currentRow();
    // No current row, or a row without its CMesa cell, answers 0; BitBtn8Click takes 0 as nothing
    // selected.
    if (linha < 0 || linha >= DBGrid2->rowCount() || !DBGrid2->item(linha, CMesa))
        return 0;
    return DBGrid2->item(linha, CMesa)->data(Qt::UserRole).toLongLong();
}

void MonitorCozinha::TabSheet7Enter()
{
    // The queue is read at once, so the page does not sit empty for the first interval.
    Atualiza();
    Timer->start();
}

void MonitorCozinha::TabSheet7Exit()
{
    Timer->stop();
}

void MonitorCozinha::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    TabSheet7Enter();
}

void MonitorCozinha::hideEvent(QHideEvent* e)
{
    TabSheet7Exit();
    QWidget::hideEvent(e);
}

void MonitorCozinha::Atualiza()
{
    // With neither a given connection nor the program's Logon there is nothing to read, and
    // Conexao would have no target.
    if (!logon_ && !Logon)
        return;
    try {
        Mostra(LeMonitor(Conexao()));
    } catch (const SqlError&) {
        // The queue stays as last read; the next second tries again.
    }
}

void MonitorCozinha::Mostra(const QList<LinhaMonitor>& linhas)
{
    // An unchanged queue leaves the grid untouched, so the selection and scroll position are not
    // disturbed every second.
    if (linhas == linhas_)
        return;
    // The cook's selection follows its order, wherever the re-read puts it.
    const qint64 escolhido = Selecionado();
    linhas_ = linhas;
    // Painting is held off while the rows are rebuilt, so the grid repaints once instead of once
    // per cell.
    DBGrid2->setUpdatesEnabled(false);
    DBGrid2->clearContents();
    DBGrid2->setRowCount(int(linhas.size()));
    int atual = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaMonitor& l = linhas[i];
        DBGrid2->setItem(i, CMesa, Celula(l.mesa.trimmed(), l.id));
        DBGrid2->setItem(i, CHora, Celula(l.hora.trimmed(), l.id));
        DBGrid2->setItem(i, CGarcom, Celula(l.garcom.trimmed(), l.id));
        DBGrid2->setItem(i, CProduto, Celula(l.produto.trimmed(), l.id));
        DBGrid2->setItem(i, CQuant, Celula(l.quant.FormatTrim(), l.id, Qt::AlignRight));
        if (l.id == escolhido)
            atual = i;
    }
    // When the chosen id is gone from the new rows, no row is made current. The column stays where
    // it was, or becomes 0 when there was none.
    if (atual >= 0)
        DBGrid2->setCurrentCell(atual, DBGrid2->currentColumn() < 0 ? 0 : DBGrid2->currentColumn());
    DBGrid2->setUpdatesEnabled(true);
}

void MonitorCozinha::BitBtn8Click()
{
    const qint64 id = Selecionado();
    if (id == 0)
        return;
    if (!Dialogs::Ask(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), false))
        return;
    ExcluiMonitor(Conexao(), id);
    // The re-read drops the deleted row from the grid at once rather than waiting for the timer.
    Atualiza();
}
