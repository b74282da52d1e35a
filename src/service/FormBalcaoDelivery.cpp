/*
 * Builds and runs the delivery page: a read-only grid of DELIPED orders, newest first, above two
 * rows of buttons. Reseleciona rereads the grid each time the page is shown, after AbrePedido,
 * after a delete or clear, and on the refresh button. It keeps the selected order when that order
 * is still listed. Double click, Enter or any printable key opens the selected order through
 * AbrePedido. The delete and clear buttons ask for supervisor release and then call the optional
 * PaginaDeliveryAcoes hooks.
 */
#include "foundation/Acesso.h"
#include "foundation/Janelas.h"
#include "foundation/ProductCode.h"
#include "service/FormBalcaoInterno.h"
#include "service/PaginaDeliveryAcoes.h"

#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column order matches both the header labels and the field order of the DELIPED select, since
// Reseleciona copies row values by index; NColunas is the column count.
enum Coluna { CPedido, CTelefone, CEtapas, CHora, CCliente, CValor, NColunas };

// The stage column's colour; an unknown stage shows an empty cell.
std::optional<QColor> CorEtapa(const QString& etapa)
{
    // Matching is exact on the trimmed STATUS text, so any other case or wording gets no colour.
    if (etapa == QLatin1String("MONTANDO"))
        return QColor(255, 132, 132);
    if (etapa == QLatin1String("SAIU P/ENTREGA"))
        return QColor(167, 179, 220);
    if (etapa == QLatin1String("PEDIDO"))
        return QColor(166, 221, 210);
    return std::nullopt;
}

QToolButton* Botao(const char* nome, const QString& legenda, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(legenda);
    // With no focus, a click on a button leaves the keyboard on the grid, where eventFilter
    // handles keys.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(110, 48);
    return b;
}

}  // namespace

PaginaDelivery::PaginaDelivery(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet8"));
    auto* v = new QVBoxLayout(this);
    DBGrid6 = new QTableWidget(0, NColunas, this);
    DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    DBGrid6->setHorizontalHeaderLabels({QStringLiteral("Pedido"), QStringLiteral("Telefone"), QStringLiteral("Etapas"),
                                        QStringLiteral("Hora"), QStringLiteral("Cliente"), QStringLiteral("VALOR")});
    DBGrid6->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid6->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid6->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid6->verticalHeader()->hide();
    // Only the customer column stretches with the window width.
    DBGrid6->horizontalHeader()->setSectionResizeMode(CCliente, QHeaderView::Stretch);
    DBGrid6->setColumnWidth(CEtapas, 140);
    // Lets eventFilter open orders from the keyboard.
    DBGrid6->installEventFilter(this);
    v->addWidget(DBGrid6, 1);

    SpeedButton39 = Botao("SpeedButton39", QStringLiteral("&Novo Pedido"), this);
    SpeedButton35 = Botao("SpeedButton35", QStringLiteral("&Finalizar Retorno\nPagamento"), this);
    SpeedButton42 = Botao("SpeedButton42", QStringLiteral("&Excluir Pedido"), this);
    SpeedButton36 = Botao("SpeedButton36", QStringLiteral("&Importar Zumel"), this);
    SpeedButton44 = Botao("SpeedButton44", QStringLiteral("Limpar Arq. Delivery"), this);
    SpeedButton37 = Botao("SpeedButton37", QStringLiteral("&Cad Entregador"), this);
    SpeedButton38 = Botao("SpeedButton38", QStringLiteral("&Taxa Entrega"), this);
    SpeedButton40 = Botao("SpeedButton40", QStringLiteral("Comissao Entrega"), this);
    SpeedButton41 = Botao("SpeedButton41", QStringLiteral("Rel Vendas"), this);
    SpeedButton43 = Botao("SpeedButton43", QStringLiteral("Atualiza Tela"), this);
    SpeedButton45 = Botao("SpeedButton45", QStringLiteral("Prestação\nContas Entregas"), this);
    // Two rows of six: the whole set fits a 1024-pixel screen.
    auto* g = new QGridLayout;
    int n = 0;
    for (QToolButton* b : {SpeedButton39, SpeedButton35, SpeedButton42, SpeedButton36, SpeedButton44, SpeedButton37,
                           SpeedButton38, SpeedButton40, SpeedButton41, SpeedButton43, SpeedButton45}) {
        // Fills row by row, six to a row: the seventh button (n = 6) lands at row 1, column 0, so
        // the eleven buttons take 6 + 5 cells.
        g->addWidget(b, n / 6, n % 6);
        ++n;
    }
    // An empty stretching seventh column keeps the buttons packed to the left.
    g->setColumnStretch(6, 1);
    v->addLayout(g);

    // A window opened from here; the list is read again when it may have changed orders.
    const auto abre = [this](QToolButton* b, const QString& classe, bool relista) {
        // A button whose window class Janelas does not know is hidden.
        b->setVisible(Janelas::Existe(classe));
        connect(b, &QToolButton::clicked, this, [this, classe, relista] {
            Janelas::Abre(classe, this);
            if (relista)
                Reseleciona();
        });
    };
    abre(SpeedButton37, QStringLiteral("TFormEntregador"), false);
    abre(SpeedButton38, QStringLiteral("TFormTaxaEnt"), false);
    abre(SpeedButton40, QStringLiteral("TFormEntCom"), false);
    abre(SpeedButton41, QStringLiteral("TFormVenDiaDely"), false);
    abre(SpeedButton45, QStringLiteral("TFormPCEDelivere"), false);
    abre(SpeedButton36, QStringLiteral("TFormRecTexto"), true);
    connect(SpeedButton39, &QToolButton::clicked, this, [this] { AbrePedido(QString()); });
    connect(SpeedButton35, &QToolButton::clicked, this, &PaginaDelivery::SpeedButton35Click);
    connect(SpeedButton42, &QToolButton::clicked, this, &PaginaDelivery::SpeedButton42Click);
    connect(SpeedButton44, &QToolButton::clicked, this, &PaginaDelivery::SpeedButton44Click);
    connect(SpeedButton43, &QToolButton::clicked, this, &PaginaDelivery::Reseleciona);
    connect(DBGrid6, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!Selecionado().isEmpty())
            AbrePedido(Selecionado());
    });
}

void PaginaDelivery::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Every show rereads DELIPED, so returning to the page lists the current orders.
    Reseleciona();
}

bool PaginaDelivery::eventFilter(QObject* o, QEvent* e)
{
    // Any character typed in the list (Enter included) opens the selected order.
    if (o == DBGrid6 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Keys whose text is blank, such as arrows or a space, fall through to the grid for
        // navigation; with no selected order every key falls through.
        if ((enter || !k->text().trimmed().isEmpty()) && !Selecionado().isEmpty()) {
            AbrePedido(Selecionado());
            // Returning true consumes the key, so the grid does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

QString PaginaDelivery::Selecionado() const
{
    const int r = DBGrid6->currentRow();
    // A row without an item in the order column counts as no selection.
    if (r < 0 || !DBGrid6->item(r, CPedido))
        return QString();
    return DBGrid6->item(r, CPedido)->text();
}

void PaginaDelivery::Reseleciona()
{
    // Captured before the reload, which replaces every item.
    const QString antes = Selecionado();
    // Inside Passo, a database error is shown and the grid keeps its previous rows, because all
    // rows are collected before the grid is touched.
    Balcao::Passo([&] {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("DELIPED"),
                                         QStringLiteral("select ID, MESA, STATUS, HORA, NOME, VALOR from DELIPED "
                                                        "order by ID desc"),
                                         QStringLiteral("open"));
        QList<QStringList> linhas;
        while (q.next())
            linhas << QStringList{q.value(0).toString(),
                                  q.value(1).toString(),
                                  q.value(2).toString().trimmed(),
                                  q.value(3).toTime().toString(QStringLiteral("HH:mm:ss")),
                                  q.value(4).toString(),
                                  q.value(5).isNull() ? QString() : Decimal::FromVariant(q.value(5)).Format(2)};
        DBGrid6->setRowCount(int(linhas.size()));
        // Starts on the first row; the loop moves to the previously selected order when that
        // number is still listed.
        int atual = linhas.isEmpty() ? -1 : 0;
        for (int r = 0; r < linhas.size(); ++r) {
            for (int c = 0; c < NColunas; ++c) {
                const bool etapa = c == CEtapas;
                // A stage without a colour is shown as an empty cell; a NULL VALOR is blank, and
                // any other value has two decimals.
                auto* it = new QTableWidgetItem(etapa && !CorEtapa(linhas[r][c]) ? QString() : linhas[r][c]);
                if (etapa)
                    if (const auto cor = CorEtapa(linhas[r][c]))
                        it->setBackground(*cor);
                if (c == CValor)
                    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                DBGrid6->setItem(r, c, it);
            }
            if (linhas[r][CPedido] == antes)
                atual = r;
        }
        // With no rows nothing is selected, and Selecionado then returns empty.
        if (atual >= 0)
            DBGrid6->setCurrentCell(atual, 0);
    });
}

void PaginaDelivery::AbrePedido(const QString& numero)
{
    // Without a number the order window opens for a new order; either way, the list is reread
    // afterwards.
    if (numero.isEmpty())
        Janelas::Abre(QStringLiteral("TFormCadPedDeli"), this);
    else
        Janelas::AbreCom(QStringLiteral("TFormCadPedDeli"), this, {numero});
    Reseleciona();
}

void PaginaDelivery::SpeedButton35Click()
{
    const auto digitado = Dialogs::Input(QStringLiteral("Informar Numero do Pedido"), QStringLiteral("Pedido"),
                                         Selecionado());
    // Cancel opens nothing: the operator changed his mind.
    if (!digitado)
        return;
    // The order is found by its number, not its text: "01" is order 1.
    qint64 valor = 0;
    // The typed text must be a whole number: "01" parses to 1 and is compared with the grid as
    // "1". Non-numeric input skips the search and is reported as not found.
    const bool inteiro = EhInteiro(digitado->trimmed(), &valor);
    const QString numero = QString::number(valor);
    bool achado = false;
    // Searches only the rows currently in the grid, not DELIPED itself.
    for (int r = 0; r < DBGrid6->rowCount() && inteiro && !achado; ++r)
        achado = DBGrid6->item(r, CPedido)->text() == numero;
    if (!achado) {
        Dialogs::Notice(QStringLiteral(" Pedido não Localizado..  "));
        return;
    }
    // The order window finalizes only when its own button is pressed, after the
    // operator has seen the order and typed the payments brought back.
    AbrePedido(numero);
}

void PaginaDelivery::SpeedButton42Click()
{
    const QString numero = Selecionado();
    if (numero.isEmpty())
        return;
    {
        // The release is held only inside these braces; without it, nothing is deleted.
        const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 16, this);
        if (!l)
            return;
    }
    Balcao::Passo([&] {
        // The hook may be unset, and then nothing is deleted; a non-empty return is its refusal
        // message, shown to the operator.
        if (PaginaDeliveryAcoes::ExcluiPedido)
            if (const QString recusa = PaginaDeliveryAcoes::ExcluiPedido(numero.toLongLong()); !recusa.isEmpty())
                Dialogs::Notice(recusa);
    });
    Reseleciona();
}

void PaginaDelivery::SpeedButton44Click()
{
    // Confirmation comes first, then the supervisor release; unlike SpeedButton42Click, a denied
    // release is reported to the operator.
    if (!Dialogs::Ask(QStringLiteral("Limpar Arquivos Delivery ?"), QStringLiteral("Excluir"), false))
        return;
    {
        const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 16, this);
        if (!l) {
            Dialogs::Notice(QStringLiteral("       Acesso não autorizado         "));
            return;
        }
    }
    Balcao::Passo([&] {
        if (PaginaDeliveryAcoes::LimpaPedidos)
            PaginaDeliveryAcoes::LimpaPedidos();
    });
    // The list is reread even when the hook is unset or its step failed.
    Reseleciona();
}
