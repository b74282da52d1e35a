#include "delivery/FormCadPedDeli.h"

#include "delivery/FinalizaDelivery.h"
#include "delivery/ImpressaoDelivery.h"

#include "foundation/Acesso.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "service/Lancamento.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

namespace {

// Bit of OpcoesSCC5: prices may be edited. Bit of OpcoesSCC4: items deleted without the supervisor.
constexpr int kAlteraPreco = 4;
constexpr int kExcluiSemSupervisor = 256;

bool Bit(int palavra, int bit) { return TemAcesso(palavra, bit) == QLatin1String("S"); }

// Keeps a field's exit step from running inside itself (a focus move it makes).
class Uma {
public:
    explicit Uma(bool& f) : f_(f), livre_(!f) { f_ = true; }
    ~Uma()
    {
        if (livre_)
            f_ = false;
    }
    bool Livre() const { return livre_; }

private:
    bool& f_;
    bool livre_;
};

QTableWidget* GradeSimples(const QStringList& titulos, QWidget* parent)
{
    auto* t = new QTableWidget(0, titulos.size(), parent);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QLineEdit* CampoTexto(QGridLayout* g, int linha, int coluna, const QString& legenda, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    g->addWidget(new QLabel(legenda, parent), linha, coluna);
    g->addWidget(e, linha, coluna + 1);
    return e;
}

// The code of the combo's current entry (its data), or nullopt when none is chosen.
std::optional<int> CodigoCombo(const QComboBox* c)
{
    const QVariant v = c->currentData();
    if (c->currentIndex() < 0 || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

void Posiciona(QComboBox* c, int codigo)
{
    c->setCurrentIndex(c->findData(codigo));
}

// An amount field as it stands, for the change and summary shown while typing:
// 0 when empty, nullopt when it holds no amount (the field rule says why on leaving).
std::optional<Decimal> Lido(const QLineEdit* e) { return Cadastro::ValorCampo(e); }

// The fee of each entry of the fee list, beside its ID.
constexpr int kPapelTaxa = Qt::UserRole + 1;

// A lookup list filled from `sql` (code first), nothing chosen.
void Enche(QComboBox* c, const QString& sql, const std::function<QString(QSqlQuery&)>& texto)
{
    c->clear();
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"), sql, QStringLiteral("open"));
    while (q.next())
        c->addItem(texto(q), q.value(0));
    c->setCurrentIndex(-1);
}

// The fee the fee list shows for its chosen entry ("BAIRRO  5,00"), 0 when none is chosen.
Decimal TaxaMostrada(const QComboBox* c)
{
    return c->currentIndex() >= 0 ? Decimal::FromVariant(c->currentData(kPapelTaxa)) : Decimal();
}

}  // namespace

TFormCadPedDeli::TFormCadPedDeli(QWidget* parent) : QDialog(parent), Cliente(TabelaClienteDelivery())
{
    setWindowTitle(QStringLiteral("Pedido Delivery"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pedido"), this));
    Label1 = new QLabel(QStringLiteral("0000"), this);
    QFont grande = Label1->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    Label1->setFont(grande);
    topo->addWidget(Label1);
    topo->addStretch();
    lay->addLayout(topo);

    auto* cli = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* gc = new QGridLayout(cli);
    // No length limit: a number too long for the column is refused whole on
    // leaving the field, never cut to fit.
    Edit1 = CampoTexto(gc, 0, 0, QStringLiteral("Telefone"), cli);
    SpeedButton14 = new QToolButton(cli);
    SpeedButton14->setText(QStringLiteral("..."));
    SpeedButton14->setFocusPolicy(Qt::NoFocus);
    gc->addWidget(SpeedButton14, 0, 2);
    // Three fields a row: the customer block stays three rows high.
    DBEdit2 = CampoTexto(gc, 0, 3, QStringLiteral("Nome"), cli);
    DBEdit8 = CampoTexto(gc, 0, 5, QStringLiteral("DDD"), cli);
    DBEdit3 = CampoTexto(gc, 1, 0, QStringLiteral("Endereço"), cli);
    DBEdit4 = CampoTexto(gc, 1, 3, QStringLiteral("Bairro"), cli);
    DBEdit7 = CampoTexto(gc, 1, 5, QStringLiteral("Cep"), cli);
    DBEdit5 = CampoTexto(gc, 2, 0, QStringLiteral("Cidade"), cli);
    DBEdit6 = CampoTexto(gc, 2, 3, QStringLiteral("Estado"), cli);
    DBEdit9 = CampoTexto(gc, 2, 5, QStringLiteral("Ponto Referencia"), cli);
    const std::pair<QLineEdit*, const char*> ligas[] = {{DBEdit2, "NOME"},   {DBEdit3, "ENDERECO"}, {DBEdit4, "CENDERECO"},
                                                        {DBEdit5, "CIDADE"}, {DBEdit6, "ESTADO"},   {DBEdit7, "CEP"},
                                                        {DBEdit8, "DDD"},    {DBEdit9, "REF"}};
    for (const auto& [e, coluna] : ligas) {
        Maiusculas(e);
        Cliente.Liga(QLatin1String(coluna), e);
        if (const Campo* c = TabelaClienteDelivery().Acha(QLatin1String(coluna)); c && c->tamanho > 0)
            e->setMaxLength(c->tamanho);
    }
    // The area code is a number: an address typed there is refused by name.
    CampoNumero(DBEdit8, QStringLiteral("DDD"), TipoNumero::Codigo, kFaixaDDD);
    lay->addWidget(cli);

    auto* ped = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox2 = new QComboBox(this);
    DBEdit11 = new QLineEdit(this);
    DBEdit11->setMaxLength(220);
    Maiusculas(DBEdit11);
    ped->addWidget(new QLabel(QStringLiteral("Entregador"), this));
    ped->addWidget(DBLookupComboBox1, 1);
    ped->addWidget(new QLabel(QStringLiteral("Taxa Entrega"), this));
    ped->addWidget(DBLookupComboBox2, 1);
    ped->addWidget(new QLabel(QStringLiteral("Obs"), this));
    ped->addWidget(DBEdit11, 2);
    lay->addLayout(ped);

    auto* item = new QGroupBox(QStringLiteral("Produto"), this);
    auto* gi = new QGridLayout(item);
    gi->addWidget(new QLabel(QStringLiteral("Codigo"), item), 0, 0);
    gi->addWidget(new QLabel(QStringLiteral("Produto"), item), 0, 2);
    gi->addWidget(new QLabel(QStringLiteral("Quant."), item), 0, 3);
    gi->addWidget(new QLabel(QStringLiteral("Valor"), item), 0, 4);
    Label8 = new QLabel(QStringLiteral("Pizza"), item);
    gi->addWidget(Label8, 0, 5);
    gi->addWidget(new QLabel(QStringLiteral("Poçoes"), item), 0, 6);
    Edit2 = new QLineEdit(item);
    Edit2->setMaxLength(30);
    // A bar code and then some show whole.
    Edit2->setMinimumWidth(Edit2->fontMetrics().averageCharWidth() * 22);
    SpeedButton2 = new QToolButton(item);
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    Edit3 = new QLineEdit(item);
    Edit3->setMaxLength(120);
    Edit4 = new QLineEdit(item);
    Edit5 = new QLineEdit(item);
    ComboBox1 = new QComboBox(item);
    SpeedButton4 = new QToolButton(item);
    SpeedButton4->setText(QStringLiteral("+"));
    SpeedButton1 = new QPushButton(QStringLiteral("Confirma"), item);
    // The name keeps room for 20 characters and more beside the size list.
    Edit3->setMinimumWidth(Edit3->fontMetrics().averageCharWidth() * 24);
    Edit4->setMaximumWidth(Edit4->fontMetrics().averageCharWidth() * 10);
    Edit5->setMaximumWidth(Edit5->fontMetrics().averageCharWidth() * 12);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(12);
    gi->addWidget(Edit2, 1, 0);
    gi->addWidget(SpeedButton2, 1, 1);
    gi->addWidget(Edit3, 1, 2);
    gi->addWidget(Edit4, 1, 3);
    gi->addWidget(Edit5, 1, 4);
    gi->addWidget(ComboBox1, 1, 5);
    gi->addWidget(SpeedButton4, 1, 6);
    gi->addWidget(SpeedButton1, 1, 7);
    gi->setColumnStretch(2, 3);
    lay->addWidget(item);

    Panel3 = new QFrame(this);
    static_cast<QFrame*>(Panel3)->setFrameShape(QFrame::StyledPanel);
    auto* p3 = new QGridLayout(Panel3);
    Edit44 = new QLineEdit(Panel3);
    Maiusculas(Edit44);
    SpeedButton30 = new QToolButton(Panel3);
    SpeedButton30->setText(QStringLiteral("Incluir Complementos"));
    DBGrid4 = GradeSimples({QStringLiteral("X"), QStringLiteral("Produto")}, Panel3);
    DBGrid4->setColumnWidth(0, std::max(24, DBGrid4->horizontalHeader()->sectionSizeHint(0)));
    DBGrid4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Three add-ons at least in sight.
    DBGrid4->setMinimumHeight(DBGrid4->horizontalHeader()->sizeHint().height() +
                              3 * DBGrid4->verticalHeader()->defaultSectionSize() + 2 * DBGrid4->frameWidth());
    SpeedButton13 = new QToolButton(Panel3);
    SpeedButton13->setText(QStringLiteral("Incluir"));
    p3->addWidget(Edit44, 0, 0);
    p3->addWidget(SpeedButton30, 0, 1);
    p3->addWidget(SpeedButton13, 0, 2);
    p3->addWidget(DBGrid4, 1, 0, 1, 3);
    p3->setContentsMargins(4, 2, 4, 2);
    p3->setVerticalSpacing(2);

    DBGrid1 = GradeSimples({QStringLiteral("Codigo"), QStringLiteral("Nome do Produto"), QStringLiteral("Quant."),
                      QStringLiteral("Valor"), QStringLiteral("Total")},
                     this);
    // The name takes what the open panel leaves; the figures keep their width.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (const auto& [coluna, letras] : {std::pair{0, 12}, std::pair{2, 8}, std::pair{3, 9}, std::pair{4, 10}})
        DBGrid1->setColumnWidth(coluna, std::max(DBGrid1->horizontalHeader()->sectionSizeHint(coluna),
                                                 letras * DBGrid1->fontMetrics().averageCharWidth()));
    // At least four items stay in sight whatever panel is open.
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height() +
                              4 * DBGrid1->verticalHeader()->defaultSectionSize() +
                              DBGrid1->horizontalScrollBar()->sizeHint().height() + 2 * DBGrid1->frameWidth());
    // The add-on and payment panels open beside the item grid, within its height:
    // opening one never makes the window taller than a 768-line screen.
    auto* meio = new QHBoxLayout;
    meio->addWidget(DBGrid1, 1);
    auto* paineis = new QVBoxLayout;
    paineis->addWidget(Panel3);
    meio->addLayout(paineis);
    lay->addLayout(meio, 1);

    Panel7 = new QFrame(this);
    static_cast<QFrame*>(Panel7)->setFrameShape(QFrame::StyledPanel);
    auto* p7 = new QGridLayout(Panel7);
    DBLookupComboBox3 = new QComboBox(Panel7);
    DBLookupComboBox4 = new QComboBox(Panel7);
    DBLookupComboBox5 = new QComboBox(Panel7);
    DBEdit10 = new QLineEdit(Panel7);
    DBEdit12 = new QLineEdit(Panel7);
    DBEdit13 = new QLineEdit(Panel7);
    int l = 0;
    for (auto [c, e] : {std::pair{DBLookupComboBox3, DBEdit10}, std::pair{DBLookupComboBox4, DBEdit12},
                        std::pair{DBLookupComboBox5, DBEdit13}}) {
        // Form names of 14 letters show whole, however long the longest one.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(14);
        e->setMaximumWidth(e->fontMetrics().averageCharWidth() * 14);
        p7->addWidget(c, l, 0);
        // Each amount captioned: a refusal names the slot it is about.
        p7->addWidget(new QLabel(LegendaValor(l), Panel7), l, 1);
        p7->addWidget(e, l++, 2);
    }
    // The change and "Confirmar" beside the three payments: the panel stays three
    // rows high, so showing it keeps the window within a 768-line screen.
    Label9 = new QLabel(QStringLiteral("Troco"), Panel7);
    Label10 = new QLabel(QStringLiteral("0,00"), Panel7);
    SpeedButton12 = new QPushButton(QStringLiteral("Confirmar"), Panel7);
    p7->addWidget(Label9, 0, 3);
    p7->addWidget(Label10, 1, 3);
    p7->addWidget(SpeedButton12, 2, 3);
    p7->setContentsMargins(4, 2, 4, 2);
    p7->setVerticalSpacing(2);
    paineis->addWidget(Panel7);
    paineis->addStretch();

    auto* pe = new QHBoxLayout;
    SpeedButton10 = new QPushButton(QStringLiteral("&Excluir"), this);
    SpeedButton11 = new QPushButton(QStringLiteral("Forma de Pagamento"), this);
    Label6 = new QLabel(this);
    Label7 = new QLabel(QStringLiteral("0,00"), this);
    Label7->setFont(grande);
    SpeedButton8 = new QPushButton(QStringLiteral("Sair"), this);
    SpeedButton5 = new QPushButton(QStringLiteral("Imprimir para &Cozinha"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Impr. na impressora Caixa"), this);
    SpeedButton6 = new QPushButton(QStringLiteral("&Imprimir para Entrega"), this);
    SpeedButton7 = new QPushButton(QStringLiteral("&Finalizar Retorno/Pagamento"), this);
    pe->addWidget(SpeedButton10);
    pe->addWidget(SpeedButton11);
    // The printing and the finalization on their own row, to keep within 1024 columns.
    auto* impressao = new QHBoxLayout;
    impressao->addWidget(SpeedButton5);
    impressao->addWidget(CheckBox1);
    impressao->addWidget(SpeedButton6);
    impressao->addWidget(SpeedButton7);
    impressao->addStretch();
    lay->addLayout(impressao);
    pe->addStretch();
    pe->addWidget(Label6);
    pe->addWidget(new QLabel(QStringLiteral("Total"), this));
    pe->addWidget(Label7);
    pe->addWidget(SpeedButton8);
    lay->addLayout(pe);
    resize(1000, 720);

    // FormCreate: the item line empty, sizes filled and hidden, panels hidden.
    Label8->hide();
    ComboBox1->hide();
    Panel3->hide();
    Panel7->hide();
    try {
        ComboBox1->addItems(EntradasTamanho());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    Edit3->setEnabled(false);
    Edit4->setEnabled(false);
    // The name and quantity are open exactly while there is a code.
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& t) {
        Edit3->setEnabled(!t.trimmed().isEmpty());
        Edit4->setEnabled(!t.trimmed().isEmpty());
    });

    Ciclo(this, [this] { FormShow(); }, [] {});
    AoSair(Edit1, [this] { Edit1Exit(); });
    AoSair(Edit2, [this] { Edit2Exit(); });
    AoSair(ComboBox1, [this] { SpeedButton15Click(); });
    // A size picked in the list, with the mouse or an arrow key, shows its price at
    // once: "Valor" never shows one size's price while "Confirma" stores another's.
    // Passing a size without prices on the way tells nothing: leaving the list does.
    connect(ComboBox1, &QComboBox::activated, this, [this] { PrecoDoTamanho(false); });
    AoSair(DBEdit10, [this] { DBEdit10Exit(); });
    AoSair(DBEdit12, [this] { MostraTroco(); });
    AoSair(DBEdit13, [this] { MostraTroco(); });
    // An amount the cashier typed, even the very total, is the cashier's: it is
    // never taken for the panel's proposal and never raised with the total.
    for (QLineEdit* e : {DBEdit10, DBEdit12, DBEdit13})
        connect(e, &QLineEdit::textEdited, this, [this] { digitado_ = true; });
    Edit2->installEventFilter(this);
    EnterVai(Edit1, DBEdit2);
    EnterCadeia({DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBLookupComboBox1});
    // Enter in a field without a step of its own goes on to the next one: it never
    // falls through to the window's default button "Confirma" (which stored the item
    // from the product name, and sent the deliverer's Enter past the fee).
    EnterVai(DBLookupComboBox1, DBLookupComboBox2);
    EnterVai(DBLookupComboBox2, Edit2);
    EnterVai(DBEdit11, Edit2);
    EnterVai(Edit2, Edit4);
    EnterVai(Edit3, Edit4);
    // The size chosen with the arrow keys, Enter goes on to the quantity (leaving the list prices the item).
    EnterVai(ComboBox1, Edit4);
    EnterFaz(Edit4, [this] {
        if (Edit5->isEnabled())
            Edit5->setFocus();
        else
            SpeedButton1Click();
    });
    EnterFaz(Edit5, [this] { SpeedButton1Click(); });
    EnterFaz(Edit44, [this] {
        if (Edit44->text().trimmed().isEmpty())
            Edit4->setFocus();
        else
            SpeedButton30Click();
    });
    // Enter in the add-on grid goes to the price, never to the default button
    // (the quantity when the price may not be edited).
    EnterFaz(DBGrid4, [this] {
        if (Edit5->isEnabled())
            Edit5->setFocus();
        else
            Edit4->setFocus();
    });
    // The payment panel: Enter moves along forms and amounts, from the third
    // amount back to the product code.
    EnterCadeia({DBLookupComboBox3, DBEdit10, DBLookupComboBox4, DBEdit12, DBLookupComboBox5, DBEdit13});
    EnterVai(DBEdit13, Edit2);
    // The typed numbers, after the fields' own steps: a text that is no number is
    // refused naming its field before Enter or leaving moves on. A negative
    // quantity gets the till's own word on reductions at "Confirma".
    CampoNumero(Edit4, QStringLiteral("Quant."), TipoNumero::Quantidade, ValoresDigitados::kQuantidadeComSinal);
    CampoNumero(Edit5, QStringLiteral("Valor"), TipoNumero::Dinheiro);
    const auto pares = ParesPagamento();
    for (int k = 0; k < 3; ++k)
        CampoNumero(pares[k].second, LegendaValor(k), TipoNumero::Dinheiro, ValoresDigitados::kFloatPositivo);
    // The add-on and payment panels hide when the focus leaves them for another
    // control of this window (Panel3Exit, Panel7Exit). The payment panel's forms
    // and amounts are taken as it hides, never dropped; incomplete, it stays open.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (!agora || agora->window() != this)
            return;
        if (Panel3->isVisible() && !Panel3->isAncestorOf(agora))
            Panel3->hide();
        if (Panel7->isVisible() && !Panel7->isAncestorOf(agora) && !tomando_ && TomaPagamento()) {
            Panel7->hide();
            SpeedButton9Click();
        }
    });
    connect(SpeedButton14, &QToolButton::clicked, this, &TFormCadPedDeli::SpeedButton14Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormCadPedDeli::SpeedButton2Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormCadPedDeli::SpeedButton4Click);
    connect(SpeedButton30, &QToolButton::clicked, this, &TFormCadPedDeli::SpeedButton30Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TFormCadPedDeli::SpeedButton13Click);
    connect(DBGrid4, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { DBGrid4DblClick(linha); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton1Click);
    connect(SpeedButton10, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton10Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton11Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton12Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TFormCadPedDeli::SpeedButton7Click);
    connect(DBLookupComboBox2, &QComboBox::currentIndexChanged, this, [this] {
        if (mostrada_)
            SpeedButton9Click();
    });
}

qint64 TFormCadPedDeli::Pedido() const { return Label1->text().toLongLong(); }

void TFormCadPedDeli::CarregaListas()
{
    Enche(DBLookupComboBox1, QStringLiteral("select CODIGO, NOME from DELICAD order by NOME"),
          [](QSqlQuery& q) { return q.value(1).toString(); });
    EncheTaxas();
    EnchePagamentos();
}

void TFormCadPedDeli::EncheTaxas()
{
    QComboBox* c = DBLookupComboBox2;
    c->clear();
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"),
                                     QStringLiteral("select ID, BAIRRO, TAXA from ENTREGA order by BAIRRO"),
                                     QStringLiteral("open"));
    while (q.next()) {
        const Decimal taxa = Decimal::FromVariant(q.value(2)).Rounded(2);
        c->addItem(q.value(1).toString() + QStringLiteral("  ") + taxa.Format(2), q.value(0));
        c->setItemData(c->count() - 1, QVariant::fromValue(taxa), kPapelTaxa);
    }
    c->setCurrentIndex(-1);
}

void TFormCadPedDeli::RecarregaTaxas()
{
    const std::optional<int> taxa = CodigoCombo(DBLookupComboBox2);
    {
        const QSignalBlocker quieto(DBLookupComboBox2);
        EncheTaxas();
        if (taxa)
            Posiciona(DBLookupComboBox2, *taxa);
    }
    SpeedButton9Click();
}

void TFormCadPedDeli::ConfereTaxa()
{
    const std::optional<int> taxa = CodigoCombo(DBLookupComboBox2);
    if (taxa && TaxaDaEntrega(*taxa, *Logon) != TaxaMostrada(DBLookupComboBox2))
        RecarregaTaxas();
    else
        SpeedButton9Click();
}

QString MensagemTotalAlterado(const QString& total)
{
    return QStringLiteral("  O total do pedido mudou para %1 (taxa de entrega ou itens alterados): "
                          "confira o pagamento  ")
        .arg(total);
}

bool TFormCadPedDeli::ConfereTotal()
{
    const QString antes = Label7->text();
    try {
        ConfereTaxa();
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    // What the open panel shows is the payment from here on.
    if (Panel7->isVisible() && !TomaPagamento())
        return false;
    const Pagamento g = pagamentoGravado_.value_or(Pagamento());
    const Decimal total = Total().Rounded(2);
    const bool pago = !(g.recebido[0] + g.recebido[1] + g.recebido[2]).IsZero();
    // Amounts stored, or a note printed, against another total (an item deleted
    // or added, here or before this opening, a fee changed elsewhere) are looked
    // at again before anything is printed or booked.
    if (Label7->text() == antes && (!(pago || conferido_) || total == totalPagamento_)) {
        int slot = 0;
        const QString recusa = RecusaTroco(g.fp, g.recebido, total, &slot);
        if (recusa.isEmpty())
            return true;
        MostraPagamento(false);
        ParesPagamento()[slot].second->setFocus();
        Dialogs::Notice(recusa);
        return false;
    }
    // The panel's own proposal, stored untouched, follows the total.
    const bool proposta = pago && propostaGravada_ && g.recebido[1].IsZero() && g.recebido[2].IsZero();
    // The order row takes the new total before the operator looks at the payments.
    if (!Salva())
        return false;
    Dialogs::Notice(MensagemTotalAlterado(Label7->text()));
    MostraPagamento(false, proposta);
    // Shown to the cashier: the next press takes the payment as the panel then holds it.
    totalPagamento_ = total;
    return false;
}

// The three payment lookups from one read of the forms, each keeping its choice.
void TFormCadPedDeli::EnchePagamentos()
{
    QList<std::pair<QString, QVariant>> formas;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"), QStringLiteral("select CD, NOME from FORMAPAGA order by CD"),
                                     QStringLiteral("open"));
    while (q.next())
        formas.append({q.value(1).toString(), q.value(0)});
    for (QComboBox* c : {DBLookupComboBox3, DBLookupComboBox4, DBLookupComboBox5}) {
        const std::optional<int> antes = CodigoCombo(c);
        c->clear();
        for (const auto& [nome, cd] : formas)
            c->addItem(nome, cd);
        c->setCurrentIndex(-1);
        if (antes)
            Posiciona(c, *antes);
    }
}

void TFormCadPedDeli::FormShow()
{
    Edit5->setEnabled(Bit(OpcoesSCC5, kAlteraPreco));
    std::optional<PedidoDelivery> p;
    try {
        CarregaListas();
        qint64 numero = 0;
        if (!EhInteiro(Label1->text(), &numero) || numero <= 0)
            Label1->setText(QStringLiteral("0000"));
        if (Label1->text() == QLatin1String("0000"))
            Label1->setText(QString::number(CriaPedido(*Logon)));
        p = LePedido(Pedido(), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    if (!p) {
        Dialogs::Notice(MensagemPedidoSumiu(Pedido()));
        QMetaObject::invokeMethod(this, [this] { QDialog::done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    Edit1->setText(p->mesa);
    foneAceito_ = p->mesa.trimmed();
    Posiciona(DBLookupComboBox1, p->vendedor);
    Posiciona(DBLookupComboBox2, p->taxa);
    DBEdit11->setText(p->obs);
    if (!p->mesa.isEmpty()) {
        try {
            Cliente.CarregaCodigo(p->mesa.toLongLong());
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
        }
    }
    QLineEdit* valores[] = {DBEdit10, DBEdit12, DBEdit13};
    QComboBox* formas[] = {DBLookupComboBox3, DBLookupComboBox4, DBLookupComboBox5};
    for (int i = 0; i < 3; ++i) {
        valores[i]->setText(p->recebido[i].Format(2));
        Posiciona(formas[i], p->fp[i]);
    }
    pagamentoGravado_ = PagamentoMostrado();
    // The total the stored amounts were checked against when the panel stored
    // them or the note printed them, not the total saved since (an item deleted
    // or added before this opening changed VALOR, never what the cashier saw).
    totalPagamento_ = TotalConferido(*p);
    conferido_ = p->conferido.has_value();
    propostaGravada_ = p->proposta;
    proposto_ = p->proposta ? std::optional<Decimal>(p->recebido[0]) : std::nullopt;
    digitado_ = false;
    mostrada_ = true;
    SpeedButton9Click();
    Edit1->setFocus();
}

void TFormCadPedDeli::Edit1Exit()
{
    const Uma uma(saindo1_);
    if (!uma.Livre())
        return;
    if (Edit1->text().trimmed().isEmpty()) {
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    const auto fone = FoneNormalizado(Edit1->text());
    if (!fone) {
        Dialogs::Notice(kFoneInvalido);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    Edit1->setText(*fone);
    foneAceito_ = *fone;
    if (!Cliente.Vazia() && Cliente.Codigo() == fone->toLongLong())
        return;
    // The customer on show keeps what was typed for him before another is found.
    SalvaCliente();
    Cadastro::Tenta([&] {
        QString recusa;
        if (!ClienteDoFone(*fone, *Logon, &recusa))
            return recusa;
        Cliente.CarregaCodigo(fone->toLongLong());
        return QString();
    });
}

void TFormCadPedDeli::SpeedButton14Click()
{
    CodigoEscolhido.clear();
    Janelas::Abre(QStringLiteral("TFormBusca"), this);
    Edit1->setText(CodigoEscolhido.trimmed());
    Edit1->setFocus();
}

Decimal TFormCadPedDeli::Total() const
{
    return itens_ + TaxaMostrada(DBLookupComboBox2);
}

void TFormCadPedDeli::CarregaItens()
{
    DBGrid1->setRowCount(0);
    itens_ = Decimal();
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("mesa"),
                                     QStringLiteral("select ID, CODIGO, NOMEP, QUANT, VALOR from MESA where MESA = ? "
                                                    "order by ID"),
                                     {MesaPedido(Pedido())}, QStringLiteral("open"));
    while (q.next()) {
        const Decimal quant = Decimal::FromVariant(q.value(3));
        const Decimal valor = Decimal::FromVariant(q.value(4));
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QString textos[] = {q.value(1).toString(), q.value(2).toString(), quant.FormatTrim(), valor.Format(2),
                                  Decimal::LineValue(quant, valor).Format(2)};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(textos[c]);
            it->setData(Qt::UserRole, q.value(0));
            if (c >= 2)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, it);
        }
        itens_ += Decimal::LineValue(quant, valor);
    }
}

void TFormCadPedDeli::SpeedButton9Click()
{
    try {
        CarregaItens();
    } catch (const SqlError&) {
        // The grid keeps what it showed.
    }
    QList<std::pair<QString, Decimal>> pagamentos;
    const auto pares = ParesPagamento();
    // An amount that is no number yet is left out of the summary.
    for (const auto& [c, e] : pares)
        if (const std::optional<Decimal> v = Lido(e))
            pagamentos.append({c->currentIndex() >= 0 ? c->currentText() : QString(), *v});
    Label6->setText(ResumoPagamento(pagamentos));
    Label7->setText(Total().Format(2));
}

void TFormCadPedDeli::SpeedButton11Click() { MostraPagamento(true); }

void TFormCadPedDeli::MostraPagamento(bool releTaxas, bool propoe)
{
    // Pressed again with the panel open: what it shows is kept before it is read again.
    if (Panel7->isVisible() && !TomaPagamento())
        return;
    std::optional<PedidoDelivery> p;
    try {
        // The forms and the fees as registered now: the total proposed is the one
        // the finalization will take.
        EnchePagamentos();
        if (releTaxas)
            RecarregaTaxas();
        p = LePedido(Pedido(), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (!p) {
        Dialogs::Notice(MensagemPedidoSumiu(Pedido()));
        return;
    }
    DBEdit10->setText(p->recebido[0].Format(2));
    DBEdit12->setText(p->recebido[1].Format(2));
    DBEdit13->setText(p->recebido[2].Format(2));
    pagamentoGravado_ = PagamentoMostrado();
    propostaGravada_ = p->proposta;
    proposto_ = p->proposta ? std::optional<Decimal>(p->recebido[0]) : std::nullopt;
    digitado_ = false;
    const Decimal soma = p->recebido[0] + p->recebido[1] + p->recebido[2];
    // Its own proposal, stored untouched, is made again from the total as it is now.
    if (p->proposta && p->recebido[1].IsZero() && p->recebido[2].IsZero())
        propoe = true;
    if (soma.IsZero() || propoe) {
        proposto_ = Total().Rounded(2);
        DBEdit10->setText(Total().Format(2));
        DBEdit12->setText(Decimal().Format(2));
        DBEdit13->setText(Decimal().Format(2));
    }
    MostraTroco();
    Panel7->show();
    DBLookupComboBox3->setFocus();
}

void TFormCadPedDeli::DBEdit10Exit()
{
    // A text that is no amount proposes nothing: the field rule has sent the focus back.
    if (!RecusaCampo(DBEdit10).isEmpty() || !RecusaCampo(DBEdit13).isEmpty())
        return;
    if (const auto r = PropostaSegundo(Total(), DBEdit10->text(), DBEdit13->text()))
        DBEdit12->setText(r->Format(2));
    MostraTroco();
}

void TFormCadPedDeli::MostraTroco()
{
    const auto a = Lido(DBEdit10), b = Lido(DBEdit12), c = Lido(DBEdit13);
    if (!a || !b || !c) {
        Label10->clear();
        return;
    }
    const Troco t = CalculaTroco(*a + *b + *c, Total());
    Label9->setText(t.rotulo);
    Label10->setText(t.valor.Format(2));
}

void TFormCadPedDeli::SpeedButton12Click()
{
    if (!TomaPagamento(true))
        return;
    Panel7->hide();
    SpeedButton9Click();
}

std::array<std::pair<QComboBox*, QLineEdit*>, 3> TFormCadPedDeli::ParesPagamento() const
{
    return {{{DBLookupComboBox3, DBEdit10}, {DBLookupComboBox4, DBEdit12}, {DBLookupComboBox5, DBEdit13}}};
}

std::optional<TFormCadPedDeli::Pagamento> TFormCadPedDeli::PagamentoMostrado() const
{
    Pagamento p;
    const auto pares = ParesPagamento();
    for (int k = 0; k < 3; ++k) {
        p.fp[k] = CodigoCombo(pares[k].first).value_or(0);
        const std::optional<Decimal> v = Lido(pares[k].second);
        if (!v)
            return std::nullopt;
        p.recebido[k] = v->Rounded(2);
    }
    return p;
}

bool TFormCadPedDeli::TomaPagamento(bool sempre)
{
    const QScopedValueRollback guarda(tomando_, true);
    const auto recusa = [this](QWidget* campo, const QString& texto) {
        Panel7->show();
        campo->setFocus();
        Dialogs::Notice(texto);
        return false;
    };
    const auto pares = ParesPagamento();
    for (const auto& [forma, valor] : pares)
        if (const QString r = RecusaCampo(valor); !r.isEmpty())
            return recusa(valor, r);
    const std::optional<Pagamento> lido = PagamentoMostrado();
    if (!lido)
        return false;  // every amount passed the field rule just above
    const Pagamento p = *lido;
    for (int k = 0; k < 3; ++k)
        // An amount without its form would be booked under no form at all.
        if (p.recebido[k] > Decimal() && !CodigoCombo(pares[k].first))
            return recusa(pares[k].first, kFormaObrigatoria);
    if (!sempre && pagamentoGravado_ && p == *pagamentoGravado_)
        return true;
    int slot = 0;
    if (const QString r = RecusaTroco(p.fp, p.recebido, Total(), &slot); !r.isEmpty())
        return recusa(pares[slot].second, r);
    // Amounts as the panel filled them (the form may have changed): a later total
    // is proposed again. Nothing typed into them, not even the same figure.
    const bool proposta = proposto_ && !digitado_ && p.recebido[0] == proposto_->Rounded(2) &&
                          p.recebido[1].IsZero() && p.recebido[2].IsZero();
    const Decimal total = Total().Rounded(2);
    if (!Cadastro::Tenta([&] { return GravaPagamento(Pedido(), p.fp, p.recebido, total, *Logon, proposta); })) {
        Panel7->show();
        DBEdit10->setFocus();
        return false;
    }
    pagamentoGravado_ = p;
    totalPagamento_ = total;
    conferido_ = true;
    propostaGravada_ = proposta;
    return true;
}

// ---- Item line

ContextoCodigo TFormCadPedDeli::Contexto()
{
    ContextoCodigo c;
    c.tela = Tela::Delivery;
    c.opcoesSCC4 = OpcoesSCC4;
    c.primeiroTamanho = ComboBox1->itemText(0);
    c.escolheProduto = [this] {
        Janelas::Abre(QStringLiteral("TFormLcPro"), this);
        return CodigoEscolhido;
    };
    c.escolheFracao = [this] {
        Janelas::Abre(QStringLiteral("TFormFracao"), this);
        return EscolhaFracao{CodigoEscolhido, DescricaoEscolhida};
    };
    return c;
}

void TFormCadPedDeli::AplicaPreco(const Preco& p)
{
    if (p.valor)
        Edit5->setText(p.Texto());
    else if (p.semPreco)
        Edit5->clear();
    precoProposto_ = Edit5->text();
    if (p.mostraTamanhos) {
        Label8->show();
        ComboBox1->show();
        if (p.focoTamanhos)
            ComboBox1->setFocus();
    }
    for (const QString& m : p.mensagens)
        Dialogs::Notice(m);
}

void TFormCadPedDeli::MostraAcompanha()
{
    DBGrid4->setRowCount(Acomp.linhas.size());
    for (int i = 0; i < Acomp.linhas.size(); ++i) {
        DBGrid4->setItem(i, 0, new QTableWidgetItem(Acomp.linhas[i].X));
        DBGrid4->setItem(i, 1, new QTableWidgetItem(Acomp.linhas[i].Produto));
    }
}

void TFormCadPedDeli::Edit2Enter()
{
    DescricaoEscolhida.clear();
    Label8->hide();
    ComboBox1->hide();
    Panel3->hide();
    // A new item begins: an add-on typed for the one left behind goes with it.
    Edit44->clear();
    Acomp.Esvazia();
    MostraAcompanha();
}

void TFormCadPedDeli::Edit2Exit()
{
    const Uma uma(saindo2_);
    if (!uma.Livre())
        return;
    const QString texto = Edit2->text().trimmed();
    ItemCodigo r;
    try {
        r = ResolveCodigo(texto, Contexto());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    using Tipo = ItemCodigo::Tipo;
    switch (r.tipo) {
    case Tipo::Nada:
        Edit2->setText(texto == QLatin1String("/") ? QString() : texto);
        codigoResolvido_.clear();
        return;
    case Tipo::Recusado:
        for (const QString& m : r.Mensagens())
            Dialogs::Notice(m);
        Edit2->setText(r.codigo);
        produto_.reset();
        codigoResolvido_.clear();
        Edit2->setFocus();
        return;
    case Tipo::Pesquisa:
    case Tipo::Cozinha:
        Edit2->setText(r.codigo);
        codigoResolvido_.clear();
        Edit2->setFocus();
        return;
    default:
        break;
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    produto_ = r.produto;
    Edit2->setText(r.codigo);
    codigoResolvido_ = Edit2->text().trimmed();
    Edit3->setText(r.nome);
    if (r.quantidade)
        Edit4->setText(r.tipo == Tipo::Produto && r.quantidade != Decimal::FromInt(1) ? TextoQuantidade(*r.quantidade)
                                                                                      : QStringLiteral("1"));
    Acomp.Esvazia();
    Acomp.Oferece(r.acompanhamentos);
    MostraAcompanha();
    Edit4->setFocus();
    AplicaPreco(r.preco);
}

void TFormCadPedDeli::SpeedButton15Click() { PrecoDoTamanho(true); }

void TFormCadPedDeli::PrecoDoTamanho(bool avisa)
{
    Preco p;
    try {
        p = PrecoSaidaTamanho(Tela::Delivery, Edit2->text(), produto_ ? &*produto_ : nullptr, ComboBox1->currentText(),
                              !ComboBox1->isHidden(), OpcoesSCC4);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    p.focoTamanhos = false;
    if (!avisa)
        p.mensagens.clear();
    AplicaPreco(p);
}

void TFormCadPedDeli::SpeedButton2Click()
{
    CodigoEscolhido.clear();
    Janelas::Abre(QStringLiteral("TFormLcPro"), this);
    if (!CodigoEscolhido.trimmed().isEmpty())
        Edit2->setText(CodigoEscolhido.trimmed());
    Edit2->setFocus();
}

void TFormCadPedDeli::SpeedButton4Click()
{
    Panel3->show();
    Edit44->setFocus();
}

void TFormCadPedDeli::TomaAdicionalDigitado()
{
    if (Acomp.Inclui(Edit44->text()))
        MostraAcompanha();
    Edit44->clear();
}

void TFormCadPedDeli::SpeedButton30Click()
{
    TomaAdicionalDigitado();
    Edit44->setFocus();
}

void TFormCadPedDeli::SpeedButton13Click()
{
    TomaAdicionalDigitado();
    Panel3->hide();
    if (Edit4->isEnabled())
        Edit4->setFocus();
    else
        Edit2->setFocus();
}

void TFormCadPedDeli::DBGrid4DblClick(int linha)
{
    Acomp.Alterna(linha);
    MostraAcompanha();
}

GravacaoPedido TFormCadPedDeli::Gravacao() const
{
    GravacaoPedido g;
    g.id = Pedido();
    // The telephone as its field last accepted it: one typed and not yet checked,
    // or refused, never reaches the order (a blank one keeps what is stored).
    g.fone = Edit1->text().trimmed().isEmpty() ? QString() : foneAceito_;
    g.nome = DBEdit2->text().trimmed();
    g.valor = Total();
    g.vendedor = CodigoCombo(DBLookupComboBox1);
    g.taxa = CodigoCombo(DBLookupComboBox2);
    g.obs = DBEdit11->text();
    return g;
}

void TFormCadPedDeli::SalvaCliente()
{
    if (Cliente.Vazia() || !Cliente.Alterada())
        return;
    std::optional<Registro> gravado;
    if (const auto id = Cliente.Id()) {
        try {
            gravado = LeId(Cliente.tabela(), *id);
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
            return;
        }
    }
    bool outroTerminal = false;
    if (gravado)
        for (const Campo& c : Cliente.tabela().campos)
            outroTerminal = outroTerminal || gravado->valores.value(c.coluna) != Cliente.Valor(c.coluna);
    if (!outroTerminal) {
        Cliente.Grava();  // shows its own refusal
        return;
    }
    // Changed elsewhere since this window read it: asking once and settling it
    // either way, instead of refusing every save until the fields match again.
    const qint64 id = *Cliente.Id();
    if (Dialogs::Ask(kClienteAlteradoOutroTerminal, QStringLiteral("Cliente"), false))
        Cliente.GravaSobre(*gravado);
    try {
        Cliente.CarregaId(id);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

bool TFormCadPedDeli::Salva(bool* sumiu)
{
    // The order's own save does not depend on its customer's.
    SalvaCliente();
    // What the payment panel shows is what gets printed and booked.
    if (!TomaPagamento())
        return false;
    QString recusa;
    try {
        recusa = GravaPedido(Gravacao(), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return false;
    }
    if (recusa.isEmpty())
        return true;
    Dialogs::Notice(recusa);
    if (sumiu)
        *sumiu = recusa == MensagemPedidoSumiu(Pedido());
    return false;
}

void TFormCadPedDeli::SpeedButton1Click()
{
    // The size chosen prices the item, unless a price was typed over the one it
    // proposed: what the cashier typed is what is stored. The write names it by that size.
    const bool tamanhos = !ComboBox1->isHidden();
    if (tamanhos && Edit5->text() == precoProposto_)
        SpeedButton15Click();
    SalvaCliente();
    SpeedButton9Click();
    if (Edit2->text().trimmed().isEmpty()) {
        Edit2->setFocus();
        return;
    }
    // The line stores only a code its field resolved: one typed over it and not
    // yet left is resolved now and shown, to be confirmed again; a refused one
    // (told again) stores nothing.
    if (Edit2->text().trimmed() != codigoResolvido_) {
        Edit2Exit();
        return;
    }
    if (Edit3->text().trimmed().isEmpty()) {
        Dialogs::Notice(MensagemInformarProduto());
        Edit3->setEnabled(true);
        Edit3->setFocus();
        return;
    }
    // Read by the field rule, naming the field; then the till's quantity rule: a
    // negative quantity would lower the order without the deletion's supervisor and LOG row.
    if (!LeCampo(Edit4))
        return;
    QString erro;
    const std::optional<Decimal> quant = QuantidadeCampo(Edit4->text(), &erro);
    if (!quant) {
        Dialogs::Notice(erro);
        Edit4->setFocus();
        return;
    }
    const std::optional<Decimal> preco = LeCampo(Edit5, std::nullopt);
    if (!preco)
        return;
    TomaAdicionalDigitado();
    Acomp.RetiraNaoEscolhidos();
    ItemDelivery item;
    item.pedido = Gravacao();
    item.codigo = Edit2->text();
    item.nome = Edit3->text();
    if (tamanhos)
        item.tamanho = ComboBox1->currentText();
    item.produto = produto_;
    item.quant = *quant;
    item.preco = *preco;
    item.adicionais = Acomp.linhas;
    ResultadoItem r;
    try {
        r = LancaItemDelivery(item, *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    if (!r.recusa.isEmpty()) {
        Dialogs::Notice(r.recusa);
        return;
    }
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit44})
        e->clear();
    Acomp.Esvazia();
    MostraAcompanha();
    Panel3->hide();
    Label8->hide();
    ComboBox1->hide();
    produto_.reset();
    codigoResolvido_.clear();
    SpeedButton9Click();
    Edit2->setFocus();
}

void TFormCadPedDeli::SpeedButton10Click()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->item(linha, 0))
        return;
    const qint64 id = DBGrid1->item(linha, 0)->data(Qt::UserRole).toLongLong();
    QString operador = NomeOperador;
    std::optional<Liberacao> liberacao;
    if (!Bit(OpcoesSCC4, kExcluiSemSupervisor)) {
        liberacao.emplace(Liberacao::Pede(Regra::BitSupervisor, 128, this));
        if (!*liberacao) {
            Dialogs::Notice(QStringLiteral("       Acesso não autorizado         "));
            return;
        }
        operador = NomeLiberador;
    }
    if (PerguntaExclui()) {
        try {
            if (!ExcluiItemDelivery(Pedido(), id, operador, *Logon))
                Dialogs::Notice(QStringLiteral("  Item já excluido em outro terminal  "));
        } catch (const SqlError& e) {
            Dialogs::Error(e.Text());
        }
    }
    SpeedButton9Click();
}

void TFormCadPedDeli::SpeedButton5Click()
{
    if (!Salva())
        return;
    try {
        ImprimeCozinhaDelivery(Pedido(), CheckBox1->isChecked(), *Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
}

void TFormCadPedDeli::SpeedButton6Click()
{
    if (!ConfereTotal() || !Salva())
        return;
    if (Cadastro::Tenta([&] { return ImprimeNotaEntrega(Pedido(), *Logon); })) {
        // The note's total is the one the payment is checked against from now on.
        totalPagamento_ = Total().Rounded(2);
        conferido_ = true;
    }
}

void TFormCadPedDeli::SpeedButton7Click()
{
    if (!ConfereTotal() || !Salva())
        return;
    const ResultadoFinalizacao r = FinalizaPedido(Pedido(), *Logon);
    if (!r.ok) {
        Dialogs::Notice(r.mensagem);
        SpeedButton9Click();
        return;
    }
    // The order is gone: closing saves nothing more into it.
    mostrada_ = false;
    ImprimeCupomDelivery(r);
    accept();
}

bool TFormCadPedDeli::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit2 && e->type() == QEvent::FocusIn)
        Edit2Enter();
    return QDialog::eventFilter(o, e);
}

void TFormCadPedDeli::done(int r)
{
    if (mostrada_) {
        // The total stored is the one the finalization will take, with the fee as registered now.
        try {
            ConfereTaxa();
        } catch (const SqlError&) {
            SpeedButton9Click();
        }
        bool sumiu = false;
        // A save that fails keeps the window open, unless the order itself is gone.
        if (!Salva(&sumiu) && !sumiu)
            return;
        mostrada_ = false;
    }
    QDialog::done(r);
}
