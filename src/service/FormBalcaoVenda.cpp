#include "service/FormBalcao.h"

#include "closing/Campos.h"
#include "closing/Cupom.h"
#include "closing/FormFecComDados.h"
#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/ValoresDigitados.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "service/FormBalcaoInterno.h"
#include "service/VendaBalcao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The counter-sale page: the code field resolved into a priced item, the item
// list with its kitchen queue and per-item tickets, the payment panel and the
// confirmation, which records the sale in one transaction and prints afterwards.

namespace {

using Balcao::Tem;

constexpr int kBitFechaVenda = 32;     // AcessoOperador: cash functions and closing a sale
constexpr int kBitExcluiItem = 128;    // supervisor: cancel an item
constexpr int kSemSenhaExclusao = 1;   // SCC4: removing an item asks no supervisor

const QString kFuncaoNegada = QStringLiteral("  Função não autorizada...  ");
const QString kAcessoNegadoItem = QStringLiteral("|    Acesso não autorizado...     |");
const QString kValorMenor = QStringLiteral("   Valor Informado a menor   ");
const QString kClienteNaoLocalizado = QStringLiteral("    Cliente Não Localizado..       |");
const QString kClienteBloqueado = QStringLiteral("  Cliente Bloqueado para Venda Fiado   ");
const QString kVendaVazia = QStringLiteral("|      Nenhum item lançado na venda...      |");

bool EhEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Runs `f` for every event of the widget; true consumes the event.
class Filtro : public QObject {
public:
    Filtro(QWidget* w, std::function<bool(QEvent*)> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

// A key of the field (without Ctrl or Alt) goes first to `tecla`.
void AoTeclar(QWidget* campo, std::function<bool(int)> tecla)
{
    new Filtro(campo, [tecla = std::move(tecla)](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && tecla(k->key());
    });
}

// The field is entered by the user or the code, not given back by a dialog.
void AoEntrar(QWidget* campo, std::function<void()> entra)
{
    new Filtro(campo, [entra = std::move(entra)](QEvent* e) {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                entra();
        }
        return false;
    });
}

QString Dinheiro(const Decimal& d) { return d.Format(2); }

QTableWidgetItem* Celula(const QString& texto, bool direita = false)
{
    auto* c = new QTableWidgetItem(texto);
    if (direita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

}  // namespace

const QString TFormBalcao::kCaixaFechadoBalcao = QStringLiteral(" Caixa Fechado   ");

// ---- Building and connecting ----------------------------------------------------------

void PainelTroca::setVisible(bool visivel)
{
    if (visivel && trocado_)
        trocado_->hide();
    QFrame::setVisible(visivel);
    if (!visivel && trocado_)
        trocado_->show();
}

void TFormBalcao::LigaVenda()
{
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    const auto rotulo = [this](const char* nome, const QString& texto) {
        auto* l = new QLabel(texto, Panel6);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    const auto campo = [this](const char* nome, const QString& texto) {
        auto* e = new QLineEdit(texto, Panel6);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    Label64 = rotulo("Label64", QString());
    Edit29 = campo("Edit29", QStringLiteral("0"));
    Edit35 = campo("Edit35", QStringLiteral("0"));
    Label59 = rotulo("Label59", QStringLiteral("Troco"));
    Label56 = rotulo("Label56", QStringLiteral("0,00"));
    Edit33 = campo("Edit33", QStringLiteral("0"));
    Label61 = rotulo("Label61", QStringLiteral("Venda Avulsa"));
    Label57 = rotulo("Label57", QString());
    Edit45 = campo("Edit45", QString());
    Edit46 = campo("Edit46", QString());
    Label82 = rotulo("Label82", QStringLiteral("Forma de Pagamento"));
    SpeedButton45 = new QToolButton(Panel6);
    SpeedButton45->setObjectName(QStringLiteral("SpeedButton45"));
    SpeedButton45->setText(QStringLiteral("..."));
    BitBtn6 = new QPushButton(QStringLiteral("Confirma pagamento"), Panel6);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn4 = new QPushButton(QStringLiteral("Retornar"), Panel6);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    DBGrid5 = NovaGrade({QStringLiteral("Cod"), QStringLiteral("Forma Pagamento"), QStringLiteral("Vlr Recebido")},
                        Panel6);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    // Four forms show at once; the items' list above keeps the rest of the height.
    DBGrid5->setFixedHeight(110);
    // The form's name takes the room left; the code and the amount keep theirs.
    DBGrid5->horizontalHeader()->setStretchLastSection(false);
    DBGrid5->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid5->setColumnWidth(0, 50);
    DBGrid5->setColumnWidth(2, 130);
    SpeedButton13 = new QToolButton(Panel6);
    SpeedButton13->setObjectName(QStringLiteral("SpeedButton13"));
    SpeedButton10 = new QToolButton(Panel6);
    SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    SpeedButton13->hide();
    SpeedButton10->hide();
    for (QPushButton* b : {BitBtn6, BitBtn4})
        b->setAutoDefault(false);
    for (QLabel* l : {Label64, Label56, Label57})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The panel's two buttons of the page join its fields.
    delete Panel6->layout();
    auto* v = new QVBoxLayout(Panel6);
    v->setContentsMargins(6, 6, 6, 6);
    v->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Valor da Comprar"), Panel6), 0, 0);
    g->addWidget(Label64, 0, 1);
    // The percentage and the amount each carry their unit beside them: "2,50" typed
    // in the percentage was taken for an amount.
    const auto comUnidade = [&rotulo, g](QLineEdit* campo, const char* nome, const QString& unidade, bool antes,
                                      int coluna) {
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        QLabel* l = rotulo(nome, unidade);
        h->addWidget(antes ? static_cast<QWidget*>(l) : campo, antes ? 0 : 1);
        h->addWidget(antes ? static_cast<QWidget*>(campo) : l, antes ? 1 : 0);
        g->addLayout(h, 1, coluna);
    };
    g->addWidget(new QLabel(QStringLiteral("Descontos"), Panel6), 1, 0);
    comUnidade(Edit29, "LabelPercentual", QStringLiteral("%"), false, 1);
    g->addWidget(BitBtn2, 1, 2);
    comUnidade(Edit35, "LabelValorDesconto", QStringLiteral("R$"), true, 3);
    g->addWidget(Label59, 2, 0);
    g->addWidget(Label56, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("| Cliente |"), Panel6), 2, 2);
    g->addWidget(Edit33, 2, 3);
    g->addWidget(SpeedButton45, 2, 4);
    g->addWidget(Label61, 3, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Total Recebido"), Panel6), 3, 0);
    g->addWidget(Label57, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Cod Pagamento"), Panel6), 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Valor Recebido"), Panel6), 4, 1);
    g->addWidget(Label82, 4, 2, 1, 3);
    g->addWidget(Edit45, 5, 0);
    g->addWidget(Edit46, 5, 1);
    g->addWidget(BitBtn6, 5, 2, 1, 3);
    v->addWidget(DBGrid5);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn4);
    botoes->addWidget(BitBtn5);
    v->addLayout(botoes);
    setTabOrder(Edit35, Edit45);
    setTabOrder(Edit45, Edit46);
    setTabOrder(Edit46, BitBtn6);
    setTabOrder(BitBtn6, BitBtn5);
    setTabOrder(BitBtn5, Edit33);

    for (QLineEdit* e : {Edit30, Edit16, Edit28})
        Maiusculas(e);
    AoEntrar(Edit16, [this] { Edit16Enter(); });
    const QList<QPair<QWidget*, bool (TFormBalcao::*)(int)>> teclas{
        {Edit16, &TFormBalcao::Edit16KeyPress}, {ComboBox3, &TFormBalcao::ComboBox3KeyPress},
        {Edit30, &TFormBalcao::Edit30KeyPress}, {Edit28, &TFormBalcao::Edit28KeyPress},
        {Edit17, &TFormBalcao::Edit17KeyPress}, {Edit26, &TFormBalcao::Edit26KeyPress},
        {Edit18, &TFormBalcao::Edit18KeyPress}, {Edit35, &TFormBalcao::Edit35KeyPress},
        {Edit45, &TFormBalcao::Edit45KeyPress}, {Edit46, &TFormBalcao::Edit46KeyPress},
    };
    for (const auto& par : teclas) {
        const auto tecla = par.second;  // a named copy: clang captures no structured bindings
        AoTeclar(par.first, [this, tecla](int k) { return (this->*tecla)(k); });
    }
    // While the payment panel is open Enter moves on as Tab does, in the fields that
    // have no Enter step of their own (the percentage, the customer).
    for (QWidget* campo : {static_cast<QWidget*>(Edit29), static_cast<QWidget*>(Edit33)})
        AoTeclar(campo, [this, campo](int k) {
            if (!EhEnter(k) || !Panel6->isVisible())
                return false;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(campo, &tab);
            return true;
        });
    // The grid of the items takes no keys.
    AoTeclar(DBGrid1, [](int k) {
        return k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Tab && k != Qt::Key_Backtab && k < Qt::Key_F1;
    });
    AoSair(Edit16, this, [this] { Edit16Exit(); });
    // Size priced as shown: F4 right after choosing a size adds it at its price.
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        if (!ComboBox3->isHidden())
            SpeedButton13Click();
    });
    AoSair(Edit27, this, [this] { Edit27Exit(); });
    AoSair(Edit33, this, [this] { Edit33Exit(); });
    AoSair(Edit35, this, [this] { Edit35Exit(); });
    AoSair(Edit29, this, [this] { Edit29Exit(); });
    // An amount typed by hand is the discount: the percentage no longer stands beside it.
    connect(Edit35, &QLineEdit::textEdited, this, [this] {
        Edit29->setText(QStringLiteral("0"));
        PercentualAplicado = Decimal();
    });
    // Departure: the kitchen printer is refused outside 0 to 5; a "7" was queued for
    // a printer that never prints.
    Cadastro::CampoNumero(Edit26, QStringLiteral("Imp.Cozinha"), Cadastro::TipoNumero::Codigo,
                          ValoresDigitados::Faixa{false, Decimal::FromInt(5), 0});
    AoSair(Edit45, this, [this] { SpeedButton10Click(); });
    // A code typed over a resolved one is unresolved again.
    connect(Edit16, &QLineEdit::textEdited, this, [this] {
        if (Label32->text() != kDigiteZero) {
            Label32->setText(kDigiteZero);
            ProdutoBalcao.reset();
        }
    });
    connect(CheckBox4, &QCheckBox::clicked, this, &TFormBalcao::CheckBox4Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TFormBalcao::SpeedButton13Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TFormBalcao::SpeedButton10Click);
    connect(SpeedButton45, &QToolButton::clicked, this, &TFormBalcao::SpeedButton45Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormBalcao::BitBtn6Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormBalcao::BitBtn4Click);
    connect(DBGrid5, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid5DblClick(); });
}

// ---- Grids and balance ---------------------------------------------------------------------

void TFormBalcao::MostraTabMesa()
{
    DBGrid1->setRowCount(int(TabMesa.itens.size()));
    for (int r = 0; r < TabMesa.itens.size(); ++r) {
        const Balcao::ItemBalcao& i = TabMesa.itens[r];
        DBGrid1->setItem(r, 0, Celula(i.NomeP));
        DBGrid1->setItem(r, 1, Celula(i.Quant.FormatTrim(), true));
        DBGrid1->setItem(r, 2, Celula(Dinheiro(i.Valor), true));
        DBGrid1->setItem(r, 3, Celula(Dinheiro(i.Tot()), true));
        DBGrid1->setItem(r, 4, Celula(i.Complemento));
    }
    Label44->setText(Balcao::TextoTotal(TabMesa.Total()));
}

void TFormBalcao::MostraRecebe()
{
    DBGrid5->setRowCount(int(TabRecebe.size()));
    for (int r = 0; r < TabRecebe.size(); ++r) {
        const Balcao::FormaRecebe& f = TabRecebe[r];
        DBGrid5->setItem(r, 0, Celula(QString::number(f.cod), true));
        DBGrid5->setItem(r, 1, Celula(f.tipo));
        DBGrid5->setItem(r, 2, Celula(Dinheiro(Decimal::FromDouble(f.valor)), true));
    }
}

QList<LinhaPagamento> TFormBalcao::Pagamentos() const
{
    QList<LinhaPagamento> l;
    for (const Balcao::FormaRecebe& f : TabRecebe)
        l << LinhaPagamento{f.cod, f.tipo, Decimal::FromDouble(f.valor), f.bx};
    return l;
}

// The balance always follows the items, the discount and the payments as they are
// now, so the change recorded is the one the cashier saw.
void TFormBalcao::MostraSaldo()
{
    const std::optional<Decimal> desconto = DescontoBalcao(false);
    if (!desconto)
        return;  // the discount field refuses its text when left or confirmed
    const Balcao::Saldo s = Balcao::CalculaSaldo(TabMesa.Total(), *desconto, Pagamentos());
    Label64->setText(Label44->text().trimmed());
    Label57->setText(Dinheiro(s.recebido));
    Label59->setText(s.Rotulo());
    Label56->setText(Balcao::TextoSaldo(s.valor));
}

// The discount's bound follows the bill, through the one field rule: a discount
// above what there is to discount is refused naming "Descontos", as the closing
// dialog refuses it, whether the field is left, Enter pressed or F7 confirms.
void TFormBalcao::LimiteDesconto()
{
    Cadastro::CampoNumero(Edit35, QStringLiteral("Descontos"), Cadastro::TipoNumero::Dinheiro,
                          ValoresDigitados::Faixa{false, TabMesa.Total(), 2});
}

std::optional<Decimal> TFormBalcao::DescontoBalcao(bool avisa)
{
    if (!avisa && !Cadastro::RecusaCampo(Edit35).isEmpty())
        return std::nullopt;
    const std::optional<Decimal> d = Cadastro::LeCampo(Edit35);
    return d ? std::optional<Decimal>(d->Rounded(2)) : std::nullopt;
}

// ---- Code field ----------------------------------------------------------------------------

void TFormBalcao::Edit16Enter()
{
    DescricaoEscolhida.clear();
    DBGrid4->hide();
    Panel6->hide();
    ComboBox3->hide();
    Label52->hide();
    Label32->setText(kDigiteZero);
}

bool TFormBalcao::Edit16KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit28->setFocus();
    return true;
}

bool TFormBalcao::ResolveCodigoBalcao(bool interativo)
{
    if (ComboBox3->count() > 0) {
        const QSignalBlocker b(ComboBox3);  // priced below, for the code now read
        ComboBox3->setCurrentIndex(0);
    }
    const QString texto = Edit16->text().trimmed();
    const ContextoCodigo c = ContextoDoCodigo(Tela::Balcao, ComboBox3);
    ItemCodigo r;
    try {
        r = ResolveCodigo(texto, c);
    } catch (const SqlError&) {
        return false;  // the fields keep what they held
    }
    using Tipo = ItemCodigo::Tipo;
    switch (r.tipo) {
    case Tipo::Nada:
    case Tipo::Cozinha:
        Edit16->setText(texto == QLatin1String("/") ? QString() : texto);
        return false;
    case Tipo::Pesquisa:
        // The chosen code is read when the field is left again (or the item added).
        Edit16->setText(r.codigo);
        Label32->setText(kDigiteZero);
        ProdutoBalcao.reset();
        Edit16->setFocus();
        return false;
    case Tipo::Recusado:
        for (const QString& m : r.Mensagens())
            Dialogs::Notice(m);
        Edit16->setText(r.codigo);
        Label32->setText(kDigiteZero);
        ProdutoBalcao.reset();
        Edit16->setFocus();
        return false;
    default:
        break;
    }
    ProdutoBalcao = r.produto;
    TipoBalcao = r.quantidade ? Balcao::TipoItem::Etiqueta
                 : r.tipo == Tipo::Kit ? Balcao::TipoItem::Kit
                 : r.tipo == Tipo::Fracao ? Balcao::TipoItem::Fracao
                                          : Balcao::TipoItem::Produto;
    // Fractions are kept short enough for the stock card.
    Edit16->setText(r.tipo == Tipo::Fracao ? Balcao::FracaoCompacta(r.codigo) : r.codigo);
    CodigoLido = Edit16->text().trimmed();
    Label32->setText(r.nome);
    if (r.quantidade)
        Edit17->setText(TextoQuantidade(*r.quantidade));
    if (r.preco.valor)
        Edit18->setText(r.preco.Texto());
    else if (r.preco.semPreco)
        Edit18->setText(QStringLiteral("0,00"));
    if (r.preco.cozinha)
        Edit26->setText(*r.preco.cozinha);
    if (interativo && r.preco.mostraTamanhos) {
        Label52->show();
        ComboBox3->show();
        if (r.preco.focoTamanhos)
            ComboBox3->setFocus();
    }
    for (const QString& m : r.preco.mensagens)
        Dialogs::Notice(m);
    return true;
}

void TFormBalcao::Edit16Exit()
{
    if (!ResolveCodigoBalcao(true))
        return;
    if (!CheckBox6->isChecked())
        return;
    const bool etiqueta = TipoBalcao == Balcao::TipoItem::Etiqueta;
    SpeedButton22Click();
    // A weighed label sold automatically goes straight to payment.
    if (etiqueta)
        SpeedButton34Click();
}

void TFormBalcao::SpeedButton13Click()
{
    Preco p;
    if (!Balcao::Passo([&] {
            p = PrecoSaidaTamanho(Tela::Balcao, Edit16->text(), ProdutoBalcao ? &*ProdutoBalcao : nullptr,
                                  ComboBox3->currentText(), !ComboBox3->isHidden(), OpcoesSCC4);
        }))
        return;
    if (p.valor)
        Edit18->setText(p.Texto());
    else if (p.semPreco)
        Edit18->setText(QStringLiteral("0,00"));
    if (p.cozinha)
        Edit26->setText(*p.cozinha);
    for (const QString& m : p.mensagens)
        Dialogs::Notice(m);
}

bool TFormBalcao::ComboBox3KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit28->setFocus();
    return true;
}

// ---- Enter chain -----------------------------------------------------------------------------

bool TFormBalcao::Edit30KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit16->setFocus();
    return true;
}

bool TFormBalcao::Edit28KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit17->setFocus();
    return true;
}

bool TFormBalcao::Edit17KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit26->setFocus();
    return true;
}

bool TFormBalcao::Edit26KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    if (Edit18->isEnabled() && Edit18->isVisible())
        Edit18->setFocus();
    else
        SpeedButton22Click();
    return true;
}

bool TFormBalcao::Edit18KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    SpeedButton22Click();
    return true;
}

// ---- Adding, removing, searching ---------------------------------------------------------------

void TFormBalcao::SpeedButton22Click()
{
    if (CaixaAtual == 0) {
        Dialogs::Notice(kCaixaFechadoBalcao);
        return;
    }
    // A code not read yet (typed, or chosen in the search) is read now.
    const QString codigo = Edit16->text().trimmed();
    if (!codigo.isEmpty() && codigo != CodigoLido && !ResolveCodigoBalcao(false))
        return;
    // Typed numbers go through the field rule: a refusal names the field and
    // keeps the focus there, and nothing is added.
    if (!Cadastro::LeCampo(Edit17) || !Cadastro::LeCampo(Edit26))
        return;
    const std::optional<Decimal> preco = Cadastro::LeCampo(Edit18);
    if (!preco)
        return;
    if (const auto adicional = Decimal::Parse(Label78->text());
        adicional && !adicional->IsZero() && !Edit18->text().trimmed().isEmpty())
        Edit18->setText(Dinheiro(*preco + *adicional));
    ComboBox3->hide();
    Label52->hide();

    Balcao::EntradaItem e;
    e.codigo = Edit16->text();
    e.quantidade = Edit17->text();
    e.valor = Edit18->text();
    e.cozinha = Edit26->text();
    e.nome = Label32->text() == kDigiteZero ? QString() : Label32->text();
    e.complemento = Edit28->text();
    e.tamanho = ComboBox3->currentText();
    if (!Balcao::Passo([&] { e.comTamanhos = VendidoPorTamanho(e.codigo, ProdutoBalcao ? &*ProdutoBalcao : nullptr); }))
        return;
    e.tipo = TipoBalcao;
    const Balcao::ItemMontado m = Balcao::MontaItem(e);
    if (!m.Ok()) {
        Dialogs::Notice(m.mensagem);
        if (e.codigo.trimmed().isEmpty()) {
            Edit28->clear();
            Label78->setText(QStringLiteral("0,00"));
            Edit16->setFocus();
        } else if (m.campo == Balcao::CampoRecusado::Quantidade) {
            Edit17->setFocus();
        } else {
            (Edit18->isEnabled() ? Edit18 : Edit16)->setFocus();
        }
        return;
    }
    // The first item of a sale draws a counter-sale number; the very first sale of
    // the screen is carried under it.
    if (TabMesa.Vazia()) {
        const QString n = Balcao::SorteiaNumeroVenda();
        if (NumeroVenda.isEmpty())
            NumeroVenda = n;
    }
    Balcao::ItemMontado pronto = m;
    pronto.item.Mesa = NumeroVenda;
    TabMesa.Adiciona(pronto);
    if (CheckBox4->isChecked()) {
        Balcao::TicketItem t;
        t.empresa = NomeEmpresa;
        t.agora = Relogio::Agora();
        t.cliente = ValoresDigitados::SemControles(Edit30->text());
        t.nome = e.nome;
        t.comTamanhos = e.comTamanhos;
        t.tamanho = e.tamanho;
        t.complemento = pronto.item.Complemento;
        Balcao::ImprimeTicketsItem(t, pronto.item.Quant);
    }
    MostraTabMesa();
    LimiteDesconto();
    DBGrid1->scrollToBottom();
    EntradaBalcaoInicial();
    Edit16->setFocus();
    if (!Panel6->isHidden())
        MostraSaldo();
}

void TFormBalcao::EntradaBalcaoInicial()
{
    ComboBox3->hide();
    Label52->hide();
    Edit16->clear();
    Edit18->clear();
    Edit17->setText(QStringLiteral("1"));
    // Departure: the kitchen printer goes back to "0" too (the next code sets its own);
    // a refused one was left for the next item.
    Edit26->setText(QStringLiteral("0"));
    Edit28->clear();
    ProdutoBalcao.reset();
    TipoBalcao = Balcao::TipoItem::Produto;
    CodigoLido.clear();
    Label32->setText(kDigiteZero);
    Label78->setText(QStringLiteral("0,00"));
}

void TFormBalcao::SpeedButton33Click()
{
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= TabMesa.itens.size())
        return;
    if (!Tem(OpcoesSCC4, kSemSenhaExclusao)) {
        MasterLiberado = QStringLiteral("N");
        AcessoLiberado = 0;
        const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, kBitExcluiItem, this);
        if (!l) {
            Dialogs::Notice(kAcessoNegadoItem);
            return;
        }
    }
    if (!Dialogs::Ask(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), false))
        return;
    TabMesa.Remove(linha);
    MostraTabMesa();
    LimiteDesconto();
    AplicaPercentual(false);
    if (!Panel6->isHidden())
        MostraSaldo();
}

void TFormBalcao::SpeedButton32Click()
{
    // Departure: as on the comandas page, Escape out of the lookup changes nothing.
    const std::optional<QString> codigo = BuscaProduto();
    if (!codigo || codigo->isEmpty())
        return;
    Edit16->setText(*codigo);
    Label32->setText(kDigiteZero);
    ProdutoBalcao.reset();
    Edit16->setFocus();
}

void TFormBalcao::Edit27Exit() { Balcao::GravaSenha(Edit27->text()); }

void TFormBalcao::CheckBox4Click()
{
    GravaConfig(Balcao::kGeraTiksIni, {CheckBox4->isChecked() ? QStringLiteral("S") : QStringLiteral("N")});
}

// ---- Customer --------------------------------------------------------------------------------------

void TFormBalcao::Edit33Exit()
{
    std::optional<ClienteFechamento> c;
    if (!Balcao::Passo([&] { c = LeClienteFechamento(Edit33->text(), *Logon); }))
        return;
    if (!c) {
        Dialogs::Notice(kClienteNaoLocalizado);
        std::optional<ClienteFechamento> consumidor;
        Balcao::Passo([&] { consumidor = LeClienteFechamento(QStringLiteral("1"), *Logon); });
        if (consumidor)
            Label61->setText(consumidor->nome.left(15));
        Edit33->setFocus();
        return;
    }
    MostraClienteVenda(*c);
    if (c->bloqueado)
        Dialogs::Notice(kClienteBloqueado);
}

void TFormBalcao::MostraClienteVenda(const ClienteFechamento& c)
{
    Label61->setText(c.nome.left(15));
    ClienteVenda = QString::number(c.codigo);
    NomeClienteVenda = c.nome;
    ClienteConsultado = ClienteVenda;
}

void TFormBalcao::SpeedButton45Click()
{
    CodigoEscolhido.clear();
    Abre(QStringLiteral("TFormBusca"));
    if (!CodigoEscolhido.trimmed().isEmpty())
        Edit33->setText(CodigoEscolhido.trimmed());
    Edit33->setFocus();
}

// ---- Payment panel ------------------------------------------------------------------------------------

void TFormBalcao::SpeedButton34Click()
{
    if (CaixaAtual == 0) {
        Dialogs::Notice(kCaixaFechadoBalcao);
        return;
    }
    Edit35->setText(QStringLiteral("0"));
    // Departure: the percentage starts at "0" with the amount; the last sale's was kept.
    Edit29->setText(QStringLiteral("0"));
    PercentualAplicado = Decimal();
    BitBtn5->show();
    // The customer starts as the consumer, code and name together.
    Edit33->setText(QStringLiteral("1"));
    std::optional<ClienteFechamento> consumidor;
    Balcao::Passo([&] { consumidor = LeClienteFechamento(QStringLiteral("1"), *Logon); });
    Label61->setText(consumidor ? consumidor->nome.left(15) : QStringLiteral("Venda Avulsa"));
    ClienteVenda = QStringLiteral("1");
    NomeClienteVenda = Label61->text();
    ClienteConsultado.clear();
    Label64->setText(Label44->text());
    Edit46->setText(Label44->text().trimmed());
    Edit45->setText(QStringLiteral("01"));
    Label82->setText(QStringLiteral("Dinheiro"));
    if (!Tem(AcessoOperador, kBitFechaVenda)) {
        Dialogs::Notice(kFuncaoNegada);
        Panel6->hide();
        return;
    }
    LimiteDesconto();
    MostraRecebe();
    MostraSaldo();
    Panel6->show();
    Edit35->setFocus();
    InstalaAppMessage();
}

void TFormBalcao::BitBtn2Click()
{
    const std::optional<Decimal> p = Cadastro::LeCampo(Edit29);
    if (!p)
        return;
    Edit35->setText(Dinheiro(Balcao::DescontoPercentual(TabMesa.Total(), *p)));
    PercentualAplicado = *p;
    SpeedButton10Click();
}

// Departure: the percentage takes effect as it is left (and at F7), not only by F8,
// so the balance shown and the sale booked carry the discount the panel shows.
bool TFormBalcao::AplicaPercentual(bool avisa)
{
    const std::optional<Decimal> p = avisa ? Cadastro::LeCampo(Edit29) : Cadastro::ValorCampo(Edit29);
    if (!p)
        return false;
    // A zero percentage leaves an amount typed by hand as it is.
    if (p->IsZero() && PercentualAplicado.IsZero())
        return true;
    Edit35->setText(Dinheiro(Balcao::DescontoPercentual(TabMesa.Total(), *p)));
    PercentualAplicado = *p;
    SpeedButton10Click();
    return true;
}

void TFormBalcao::Edit29Exit()
{
    // A percentage the field rule refuses was told as the focus left.
    if (Cadastro::RecusaCampo(Edit29).isEmpty())
        AplicaPercentual(false);
}

void TFormBalcao::SpeedButton10Click()
{
    const std::optional<Decimal> desconto = DescontoBalcao(false);
    if (!desconto)
        return;
    Edit46->setText(Dinheiro(TabMesa.Total() - *desconto));
    MostraSaldo();
}

void TFormBalcao::Edit35Exit()
{
    // A discount that is no number was refused by the field rule as the focus left.
    if (DescontoBalcao(false))
        SpeedButton10Click();
}

bool TFormBalcao::Edit35KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit45->setFocus();
    return true;
}

bool TFormBalcao::Edit45KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    Edit46->setFocus();
    return true;
}

bool TFormBalcao::Edit46KeyPress(int key)
{
    if (!EhEnter(key))
        return false;
    BitBtn6->setFocus();
    return true;
}

void TFormBalcao::DBGrid5DblClick()
{
    const int r = DBGrid5->currentRow();
    if (r < 0 || r >= TabRecebe.size())
        return;
    Edit45->setText(QString::number(TabRecebe[r].cod));
    Edit46->setText(PtBr::FormatFloat(u"0.00", Decimal::FromDouble(TabRecebe[r].valor)));
    Edit46->setFocus();
}

void TFormBalcao::BitBtn6Click()
{
    // Departure: a discount or an amount that is no number is refused naming its
    // field; it was read as zero (the discount) or dropped without a word (the amount).
    if (!DescontoBalcao(true))
        return;
    const std::optional<Decimal> valor = Cadastro::LeCampo(Edit46);
    if (!valor)
        return;
    const std::optional<int> cod = Inteiro(Edit45->text());
    if (cod) {
        if (*cod > 0 && *valor > Decimal())
            for (Balcao::FormaRecebe& f : TabRecebe)
                if (f.cod == *cod)
                    f.valor = valor->Rounded(2).ToDouble();
        MostraRecebe();
        MostraSaldo();
        Edit45->clear();
        Edit46->clear();
        Label82->setText(QStringLiteral("Forma de Pagamento "));
        if (DBGrid5->rowCount() > 0)
            DBGrid5->setCurrentCell(0, 0);
    }
    Edit45->setFocus();
}

void TFormBalcao::BitBtn4Click()
{
    Panel6->hide();
    Edit16->setFocus();
}

// ---- Confirmation ----------------------------------------------------------------------------------------

void TFormBalcao::BitBtn5Click()
{
    if (Panel6->isHidden())
        return;
    if (TabMesa.Vazia()) {
        Dialogs::Notice(kVendaVazia);
        return;
    }
    // F7 typed in the percentage never left it.
    if (!AplicaPercentual(true))
        return;
    const std::optional<Decimal> desconto = DescontoBalcao(true);
    if (!desconto)
        return;
    MostraSaldo();
    const Decimal total = TabMesa.Total();
    const QList<LinhaPagamento> pagamentos = Pagamentos();
    const Balcao::Saldo saldo = Balcao::CalculaSaldo(total, *desconto, pagamentos);
    if (saldo.recebido.Rounded(2) < (total - *desconto).Rounded(2)) {
        Dialogs::Notice(kValorMenor);
        Edit46->setFocus();
        return;
    }
    SpeedButton10Click();

    // The customer and the credit rules of the closing.
    std::optional<ClienteFechamento> cliente;
    if (!Balcao::Passo([&] { cliente = LeClienteFechamento(Edit33->text(), *Logon); }))
        return;
    // F7 typed in the customer field never left it: the sale goes to the customer
    // typed, named as the panel then shows it.
    if (cliente)
        MostraClienteVenda(*cliente);
    // The consumer needs no register row.
    if (!cliente && Inteiro(Edit33->text()) == 1)
        cliente = ClienteFechamento{1, Label61->text(), false};
    const QString recusa = Balcao::ConfereCredito(cliente, pagamentos, [this] {
        return bool(Liberacao::Pede(Regra::BitSupervisor, kBitFechaVenda, this));
    });
    if (!recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        Edit33->setFocus();
        return;
    }
    ClienteVenda = Edit33->text().trimmed();
    NomeClienteVenda = Label61->text();
    const std::optional<int> senha = Inteiro(Edit27->text());

    // One receipt number per sale, kept until the sale is recorded.
    if (CupomPendente == 0 && !Balcao::Passo([this] { CupomPendente = Logon->GeraId(QStringLiteral("BORDA")); }))
        return;
    Balcao::DadosVenda d;
    d.itens = TabMesa.itens;
    d.pagamentos = pagamentos;
    d.desconto = *desconto;
    d.cliente = ClienteVenda;
    d.nomeCliente = NomeClienteVenda;
    d.clienteConsultado = ClienteConsultado;
    d.terminal = NumTerminal;
    d.data = PtBr::ParseDate(DataCaixaAtual).value_or(QDate());
    d.vendaBalcao = VendaBalcao;
    d.cupom = CupomPendente;
    const Venda venda = Balcao::MontaVendaBalcao(d);
    const ResultadoVenda r = RegistraVenda(venda);
    if (!r.Ok()) {
        Dialogs::Notice(r.mensagem);
        return;
    }
    CupomPendente = 0;

    // Recorded: the kitchen, the ticket numbers and the receipt follow.
    const QDateTime agora = Relogio::Agora();
    SenhaVenda = senha ? QString::number(*senha) : QStringLiteral("0");
    if (senha) {
        Balcao::GravaSenha(SenhaVenda);
        Edit27->setText(QString::number(*senha + 1));
        Balcao::GravaSenha(Edit27->text());
    }
    Balcao::CabecalhoBalcao cab;
    cab.empresa = NomeEmpresa;
    cab.cliente = ValoresDigitados::SemControles(Edit30->text());
    cab.senha = SenhaVenda;
    cab.venda = NumeroVenda;
    cab.agora = agora;
    for (const QString& m : Balcao::ImprimeCozinhaBalcao(cab, TabMesa.fila, r.caixa, *Logon))
        Dialogs::Notice(m);
    Balcao::CupomBalcao cupom;
    cupom.cupom = r.cupom;
    cupom.senha = SenhaVenda;
    cupom.cliente = ValoresDigitados::SemControles(Edit30->text());
    cupom.agora = agora;
    cupom.itens = TabMesa.itens;
    cupom.desconto = *desconto;
    cupom.pagamentos = pagamentos;
    cupom.saldo = saldo;
    ImpTexto imptexto;
    Balcao::MontaCupomBalcao(imptexto, cupom);
    for (ResultadoCupom c = ImprimeCupom(imptexto, true); c.estado == EstadoCupom::Falhou;) {
        if (!Dialogs::Ask(c.mensagem, QStringLiteral("Cupom"), true))
            break;
        c = ImprimeCupom(imptexto, true);
    }

    // Ready for the next customer.
    NumeroVenda = Balcao::SorteiaNumeroVenda();
    for (Balcao::FormaRecebe& f : TabRecebe)
        f.valor = 0;
    TabMesa.Esvazia();
    MostraTabMesa();
    MostraRecebe();
    // Departure: the item entry and the discount fields go back to their presets too,
    // so nothing typed for this sale joins the next one.
    EntradaBalcaoInicial();
    Edit29->setText(QStringLiteral("0"));
    Edit35->setText(QStringLiteral("0"));
    PercentualAplicado = Decimal();
    BitBtn5->show();
    Edit30->clear();
    Panel6->hide();
    Edit16->setFocus();
}
