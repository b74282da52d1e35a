#include "closing/FormFecCom.h"

#include "closing/Campos.h"
#include "closing/FormGaveta.h"
#include "foundation/Acesso.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/FormBusca.h"
#include "foundation/KeyHook.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

const QString kConsumidorNaoPermitido = QStringLiteral(" Forma de pagamento nao permitido para consumidor  ");
const QString kClienteNaoLocalizado = QStringLiteral("    Cliente Não Localizado..       |");
const QString kClienteBloqueado = QStringLiteral("  Cliente Bloqueado para Venda Fiado   ");
const QString kFormaPagamento = QStringLiteral("Forma de Pagamento ");
const QString kTotalAlterado =
    QStringLiteral("  O total a pagar mudou (desconto ou taxas): confira o Total e confirme de novo  ");

QString Alinha(const Decimal& d) { return AlinhaDireita(QStringLiteral("##0.00"), 12, d); }
QString Dinheiro(const Decimal& d) { return d.Format(2); }

// The amount an exit step works with; nullopt while the field holds a text the
// field rule refused (it has said why, and the totals keep the last amount).
std::optional<Decimal> Aceito(QLineEdit* e, const Decimal& vazio) { return Cadastro::ValorCampo(e, vazio); }

// Takes a marked field's amount into `destino` when it reads; an empty field is 0.
bool Aceita(QLineEdit* e, Decimal* destino)
{
    const auto v = Aceito(e, Decimal());
    if (!v)
        return false;
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
    *destino = *v;
    return true;
}

// Runs a step when the field takes the focus.
class FiltroEntrada : public QObject {
public:
    FiltroEntrada(QWidget* campo, std::function<void()> entrada) : QObject(campo), entrada_(std::move(entrada)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            entrada_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> entrada_;
};

QLabel* Rotulo(const QString& texto, QWidget* parent) { return new QLabel(texto, parent); }

}  // namespace

TFormFecCom::TFormFecCom(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fechar Comanda"));
    auto* lay = new QVBoxLayout(this);
    auto* titulo = Rotulo(QStringLiteral("Pagamento da Comanda"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    lay->addWidget(titulo);

    auto novoEdit = [this] { return new QLineEdit(this); };
    auto novoLabel = [this] {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    Label24 = new QLabel(this);
    Edit27 = novoEdit();
    Edit27->setVisible(false);
    Edit2 = novoEdit();
    Edit2->setVisible(false);
    Label39 = Rotulo(QStringLiteral("Total da conta"), this);
    Label5 = novoLabel();
    Edit3 = novoEdit();
    Edit28 = novoEdit();
    Label14 = novoLabel();
    Edit4 = novoEdit();
    Edit5 = novoEdit();
    Label19 = novoLabel();
    Edit9 = novoEdit();
    Label30 = Rotulo(QStringLiteral("Tx de Entrega"), this);
    Label37 = novoLabel();
    Label4 = Rotulo(QStringLiteral("Valor ja pago"), this);
    Edit1 = novoEdit();
    Edit1->setReadOnly(true);
    Label15 = novoLabel();
    Label36 = novoLabel();
    Label22 = novoLabel();
    Label7 = new QLabel(this);
    Label8 = novoLabel();

    auto* totais = new QGridLayout;
    int linha = 0;
    totais->addWidget(Rotulo(QStringLiteral("Comanda"), this), linha, 0);
    totais->addWidget(Label24, linha++, 1, 1, 3);
    totais->addWidget(Label39, linha, 0, 1, 3);
    totais->addWidget(Label5, linha++, 3);
    totais->addWidget(Rotulo(QStringLiteral("Tx Serv"), this), linha, 0);
    totais->addWidget(Edit3, linha, 1);
    totais->addWidget(Rotulo(QStringLiteral("%"), this), linha, 2);
    totais->addWidget(Label14, linha++, 3);
    totais->addWidget(Rotulo(QStringLiteral("Vlr Serviço"), this), linha, 0);
    totais->addWidget(Edit28, linha++, 1);
    totais->addWidget(Rotulo(QStringLiteral("Couver"), this), linha++, 0);
    totais->addWidget(Rotulo(QStringLiteral("Pessoas a mesa"), this), linha, 0);
    totais->addWidget(Edit4, linha, 1);
    totais->addWidget(Rotulo(QStringLiteral("X   Couver"), this), linha, 2);
    totais->addWidget(Edit5, linha++, 3);
    totais->addWidget(Label19, linha++, 3);
    totais->addWidget(Rotulo(QStringLiteral("Descontos"), this), linha, 0);
    totais->addWidget(Edit9, linha++, 1);
    totais->addWidget(Label30, linha, 0);
    totais->addWidget(Label37, linha++, 3);
    totais->addWidget(Label4, linha, 0);
    totais->addWidget(Edit1, linha++, 3);
    totais->addWidget(Rotulo(QStringLiteral("Total"), this), linha, 0);
    totais->addWidget(Label15, linha++, 3);
    totais->addWidget(Rotulo(QStringLiteral("P/pessoa"), this), linha, 0);
    totais->addWidget(Label22, linha++, 3);
    totais->addWidget(Rotulo(QStringLiteral("Total"), this), linha, 0);
    totais->addWidget(Label36, linha, 1);
    totais->addWidget(Label7, linha, 2);
    totais->addWidget(Label8, linha++, 3);
    lay->addLayout(totais);
    Label30->setVisible(false);
    Label37->setVisible(false);

    DBGrid1 = NovaGrade({QStringLiteral("Cod"), QStringLiteral("Forma Pagamento"), QStringLiteral("Vlr Recebido")},
                        this);
    // The form's name takes the room left; every heading shows whole.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setMinimumSectionSize(40);
    lay->addWidget(DBGrid1);
    Edit30 = novoEdit();
    Edit31 = novoEdit();
    Label41 = new QLabel(this);
    BitBtn6 = new QPushButton(QStringLiteral("Confirma"), this);
    auto* pag = new QFormLayout;
    pag->addRow(QStringLiteral("Cod Pagamento"), Edit30);
    pag->addRow(Rotulo(QString(), this), Label41);
    pag->addRow(QStringLiteral("Valor Recebido"), Edit31);
    pag->addRow(QString(), BitBtn6);
    lay->addLayout(pag);

    Edit12 = novoEdit();
    Label32 = Rotulo(QStringLiteral("| Cliente |"), this);
    Label34 = new QLabel(this);
    SpeedButton1 = new QPushButton(QStringLiteral("..."), this);
    auto* cli = new QHBoxLayout;
    cli->addWidget(Label32);
    cli->addWidget(Edit12);
    cli->addWidget(SpeedButton1);
    cli->addWidget(Label34, 1);
    lay->addLayout(cli);
    MaskEdit2 = novoEdit();
    Cadastro::CampoMascara(MaskEdit2, QStringLiteral("99/99/00;_"));
    Edit6 = novoEdit();
    auto* venc = new QFormLayout;
    venc->addRow(QStringLiteral("Vencimento"), MaskEdit2);
    venc->addRow(QStringLiteral("Prazo para Pagamento a prazo "), Edit6);
    lay->addLayout(venc);

    BitBtn3 = new QPushButton(QStringLiteral("[F11] Pagamento Comanda"), this);
    BitBtn1 = new QPushButton(this);
    BitBtn2 = new QPushButton(this);
    SpeedButton3 = new QPushButton(this);
    SpeedButton3->setVisible(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    lay->addLayout(botoes);
    for (QPushButton* b : {BitBtn6, SpeedButton1, BitBtn3, BitBtn1, BitBtn2, SpeedButton3})
        b->setAutoDefault(false);

    // Field steps and the Enter order of the cashier's keyboard path.
    AoSair(Edit3, this, [this] { Edit3Exit(); });
    AoSair(Edit28, this, [this] { Edit28Exit(); });
    AoSair(Edit4, this, [this] { Edit4Exit(); });
    AoSair(Edit5, this, [this] { Edit5Exit(); });
    AoSair(Edit9, this, [this] { Edit9Exit(); });
    AoSair(Edit30, this, [this] { Edit30Exit(); });
    AoSair(Edit12, this, [this](bool teclado) { Edit12Exit(teclado); });
    AoSair(MaskEdit2, this, [this](bool teclado) { MaskEdit2Exit(teclado); });
    AoSair(Edit6, this, [this] { Edit6Exit(); });
    Edit30->installEventFilter(new FiltroEntrada(Edit30, [this] { Edit30Enter(); }));
    EnterMoveFoco(Edit3, Edit28);
    EnterMoveFoco(Edit28, Edit4);
    EnterMoveFoco(Edit4, Edit9);
    EnterMoveFoco(Edit5, Edit9);
    EnterMoveFoco(Edit30, Edit31);
    EnterMoveFoco(MaskEdit2, Edit9);
    connect(Edit9, &QLineEdit::returnPressed, this, [this] {
        Digitados d = digitados_;
        if (!Aceita(Edit9, &d.desconto) || !ConfereDesconto(d, servicoDigitado_))
            return;
        PresetPagamento(QStringLiteral("01"));
        Label41->setText(QStringLiteral("Dinheiro "));
        Edit30->setFocus(Qt::TabFocusReason);
    });
    connect(Edit31, &QLineEdit::returnPressed, this, &TFormFecCom::BitBtn6Click);
    connect(Edit12, &QLineEdit::returnPressed, this, [this] {
        MaskEdit2->setEnabled(true);
        MaskEdit2->setFocus(Qt::TabFocusReason);
    });
    // Every amount, percentage and count a person types goes through the one field
    // rule, marked after the window's own key steps so its refusal comes first.
    using Cadastro::TipoNumero;
    Cadastro::CampoNumero(Edit3, QStringLiteral("Tx Serv"), TipoNumero::Percentual);
    Cadastro::CampoNumero(Edit28, QStringLiteral("Vlr Serviço"), TipoNumero::Dinheiro);
    const ValoresDigitados::Faixa contagem = ValoresDigitados::kContagem;
    Cadastro::CampoNumero(Edit4, QStringLiteral("Pessoas a mesa"), TipoNumero::Quantidade, contagem);
    Cadastro::CampoNumero(Edit5, QStringLiteral("X   Couver"), TipoNumero::Dinheiro);
    Cadastro::CampoNumero(Edit9, QStringLiteral("Descontos"), TipoNumero::Dinheiro);
    Cadastro::CampoNumero(Edit31, QStringLiteral("Valor Recebido"), TipoNumero::Dinheiro);
    Cadastro::CampoNumero(Edit6, QStringLiteral("Prazo para Pagamento a prazo "), TipoNumero::Quantidade, contagem);
    for (QLineEdit* e : {Edit3, Edit28, Edit4, Edit5, Edit9, Edit30, Edit31, Edit12, Edit6})
        SelecionaAoEntrar(e);
    // Tab follows the Enter path: the totals' fields, the discount, the payment code and
    // amount, the customer, the due date and term, then the buttons. The read-only
    // advance, the list and the search button take no Tab: a code typed after a Tab
    // lands in the field the cashier sees coming next.
    Edit1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    SpeedButton1->setFocusPolicy(Qt::ClickFocus);
    const QList<QWidget*> ordem{Edit3, Edit28, Edit4, Edit5, Edit9, Edit30, Edit31, BitBtn6,
                                Edit12, MaskEdit2, Edit6, BitBtn3, BitBtn2, BitBtn1};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormFecCom::BitBtn6Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormFecCom::DBGrid1DblClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormFecCom::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormFecCom::SpeedButton3Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFecCom::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFecCom::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFecCom::BitBtn2Click);

    FormCreate();
}

TFormFecCom::~TFormFecCom() { KeyHook::Remove(); }

void TFormFecCom::FormCreate()
{
    BitBtn2->setText(QStringLiteral("F12\rGaveta"));
    BitBtn1->setText(QStringLiteral("&Retornar sem\rfechar Comanda"));
    minimo_ = ConsumacaoMinima();
    TabRecebe = LeFormasPagamento(*Logon);
    MaskEdit2->setText(PtBr::FormatDate(QDate::currentDate()));
    KeyHook::Instala([this](int key) {
        if (key == Qt::Key_F11 && BitBtn3->isEnabled())
            BitBtn3Click();
    });

    const QString codigo = CodigoEscolhido;
    nome_ = InterpretaNomeVenda(codigo);
    SenhaVenda = nome_.senha;
    MesaVenda = nome_.mesa;
    VendaBalcao = nome_.vendaBalcao;

    comanda_ = LeComandaFechamento(codigo, *Logon);
    // The items do not change while the dialog is open: their receipt groups are
    // keyed once, not at every recomputation.
    itensTotais_ = ItensTotais(comanda_.itens, OrigemVenda::Comanda);
    Edit27->setText(codigo);
    Edit1->setText(Dinheiro(comanda_.adiantamento));
    Edit4->setText(QString::number(comanda_.climesa));

    Edit12->setText(comanda_.cliente);
    const auto cliente = LeClienteFechamento(comanda_.cliente, *Logon);
    if (cliente) {
        Label34->setText(cliente->nome.left(20));
        clienteConsultado_ = QString::number(cliente->codigo);
    }

    // The settings as stored; one that is no number counts as none.
    auto numeroConfig = [](int linha, QLineEdit* campo, Decimal* valor) {
        const QString t = LeConfig(Config::Setup, linha);
        const auto v = LeValor(t);
        campo->setText(v ? t : QStringLiteral("0,00"));
        *valor = v ? *v : Decimal();
    };
    numeroConfig(SetupIni::PercentualServico, Edit3, &digitados_.percentual);
    numeroConfig(SetupIni::CouvertPorPessoa, Edit5, &digitados_.couvert);
    if (comanda_.taxa == QStringLiteral("N")) {
        Edit3->setText(QStringLiteral("0"));
        digitados_.percentual = Decimal();
    }
    if (comanda_.couver == QStringLiteral("N")) {
        Edit5->setText(QStringLiteral("0"));
        digitados_.couvert = Decimal();
    }
    digitados_.pessoas = std::max(comanda_.climesa, 1);
    Edit4->setText(QString::number(digitados_.pessoas));
    digitados_.desconto = Decimal();

    servicoDigitado_.reset();
    Calcula();
    servicoDigitado_ = totais_.servico;
    MostraTotais();
    Label30->setVisible(totais_.mostraEntrega);
    Label37->setVisible(totais_.mostraEntrega);

    Edit12->setText(QStringLiteral("1"));
    if (nome_.balcao)
        Label34->setText(QStringLiteral("Consumidor"));
    Edit9->setText(QStringLiteral("0"));
    Label4->setText(comanda_.pagamentoAnti);
    Edit28->setText(Dinheiro(totais_.servico));
    PresetPagamento(QStringLiteral("01"));
    Label41->setText(QStringLiteral("Dinheiro "));
    Edit6->setText(QStringLiteral("30"));
    // The balance shows nothing until the first payment is entered, unless the
    // advance is above the bill: its excess is change from the start.
    Label7->clear();
    Label8->clear();
    if (totais_.troco)
        MostraSaldo();
    MostraGrade();

    const bool fixos = TemAcesso(OpcoesSCC4, 32) == QStringLiteral("S");
    for (QLineEdit* e : {Edit3, Edit4, Edit5})
        e->setEnabled(!fixos);
    FormShow();
}

void TFormFecCom::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        // The dialog opens on the payment code with its preset selected: keys typed
        // for a question the payment start skipped (the "S" of the service question
        // after a pre-bill) never land in a money field such as "Tx Serv".
        Edit30->setFocus(Qt::OtherFocusReason);
        Edit30->selectAll();
    }
    FormShow();
}

void TFormFecCom::FormShow()
{
    ClienteVenda = QStringLiteral("1");
    NomeClienteVenda = QStringLiteral("Consumidor");
    Label36->setText(Label15->text());
    Label22->setText(Alinha(totais_.porPessoa));
}

EntradaTotais TFormFecCom::Entrada() const { return Entrada(digitados_); }

EntradaTotais TFormFecCom::Entrada(const Digitados& d) const
{
    EntradaTotais e;
    e.itens = itensTotais_;
    e.consumacaoMinima = minimo_;
    e.percentualServico = d.percentual;
    e.valorServico = servicoDigitado_;
    e.couvertPorPessoa = d.couvert;
    e.pessoas = d.pessoas;
    e.desconto = d.desconto;
    e.adiantamento = comanda_.adiantamento;
    e.delivery = comanda_.delivery;
    if (comanda_.delyTaxaDigitada)
        e.delyTaxa = comanda_.delyTaxa;
    e.pagamentos = TabRecebe;
    e.opcoesScc4 = OpcoesSCC4;
    e.opcoesScc5 = OpcoesSCC5;
    return e;
}

void TFormFecCom::Calcula() { totais_ = CalculaTotais(Entrada()); }

void TFormFecCom::MostraTotais()
{
    Label5->setText(Alinha(totais_.totalItens));
    Label39->setText(minimo_ > Decimal() ? totais_.NotaMinimo(minimo_) : QStringLiteral("Total da conta"));
    Label14->setText(Alinha(totais_.servico));
    Label19->setText(Alinha(totais_.couvert));
    Label37->setText(Alinha(totais_.taxaEntrega));
    Label15->setText(Alinha(totais_.aPagar));
    Label36->setText(Label15->text());
    Label22->setText(Alinha(totais_.porPessoa));
}

void TFormFecCom::MostraGrade()
{
    DBGrid1->setRowCount(int(TabRecebe.size()));
    for (int i = 0; i < TabRecebe.size(); ++i) {
        const LinhaPagamento& l = TabRecebe[i];
        DBGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(l.cod)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(l.tipo));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(l.valor.IsZero() ? QString() : Dinheiro(l.valor)));
    }
}

void TFormFecCom::PresetPagamento(const QString& codigo)
{
    Edit30->setText(codigo);
    // An advance above the bill leaves nothing to pay (its excess is change).
    Edit31->setText(Dinheiro(std::max(totais_.aPagar, Decimal())));
    // A preset reaching the field the cashier is in is typed over, not added to.
    for (QLineEdit* e : {Edit30, Edit31})
        if (e->hasFocus())
            e->selectAll();
}

const LinhaPagamento* TFormFecCom::Forma(int cod) const
{
    for (const LinhaPagamento& l : TabRecebe)
        if (l.cod == cod)
            return &l;
    return nullptr;
}

void TFormFecCom::MostraSaldo()
{
    Label7->setText(totais_.RotuloDiferenca());
    Label8->setText(Alinha(totais_.diferenca));
    const QString cor = totais_.troco ? QStringLiteral("color: green") : QStringLiteral("color: red");
    Label7->setStyleSheet(cor);
    Label8->setStyleSheet(cor);
}

void TFormFecCom::SpeedButton3Click()
{
    Calcula();
    MostraTotais();
    MostraSaldo();
    saldoMostrado_ = true;
    MostraGrade();
    Edit30->clear();
    Edit31->clear();
    Label41->setText(kFormaPagamento);
}

void TFormFecCom::Edit3Exit()
{
    if (!Aceita(Edit3, &digitados_.percentual))
        return;
    servicoDigitado_.reset();
    Calcula();
    servicoDigitado_ = totais_.servico;
    Edit28->setText(Dinheiro(totais_.servico));
    SpeedButton3Click();
    PresetPagamento(QStringLiteral("1"));
}

void TFormFecCom::Edit28Exit()
{
    // A service amount that is no number would be recorded as nothing: the field
    // rule refuses it and the totals keep the last one.
    const auto v = Aceito(Edit28, Decimal());
    if (!v)
        return;
    servicoDigitado_ = v->Rounded(2);
    Edit28->setText(Dinheiro(*servicoDigitado_));
    SpeedButton3Click();
    PresetPagamento(QStringLiteral("1"));
}

void TFormFecCom::Edit4Exit()
{
    const auto v = Aceito(Edit4, Decimal::FromInt(1));
    if (!v)
        return;
    // People are counted whole.
    digitados_.pessoas = int(v->Whole());
    Edit4->setText(QString::number(digitados_.pessoas));
    SpeedButton3Click();
    PresetPagamento(QStringLiteral("1"));
}

void TFormFecCom::Edit5Exit()
{
    if (!Aceita(Edit5, &digitados_.couvert))
        return;
    SpeedButton3Click();
    PresetPagamento(QStringLiteral("1"));
}

void TFormFecCom::Edit9Exit()
{
    Digitados d = digitados_;
    if (!Aceita(Edit9, &d.desconto) || !ConfereDesconto(d, servicoDigitado_))
        return;
    digitados_ = d;
    SpeedButton3Click();
    PresetPagamento(QStringLiteral("1"));
}

bool TFormFecCom::ConfereDesconto(const Digitados& d, const std::optional<Decimal>& servico)
{
    // A discount above the bill would book a negative sale and pay the difference
    // out as change: refused naming the field, and the totals keep the last one.
    EntradaTotais e = Entrada(d);
    e.valorServico = servico;
    const QString recusa = CalculaTotais(e).RecusaDesconto();
    if (recusa.isEmpty())
        return true;
    Dialogs::Notice(recusa);
    Edit9->setFocus(Qt::OtherFocusReason);
    Edit9->selectAll();
    return false;
}

void TFormFecCom::Edit30Enter()
{
    if (saldoMostrado_)
        Edit31->setText(Dinheiro(totais_.diferenca));
}

void TFormFecCom::Edit30Exit()
{
    bool ok = false;
    const int cod = Edit30->text().trimmed().toInt(&ok);
    if (!ok)
        Edit30->setText(QStringLiteral("0"));
    const LinhaPagamento* l = ok ? Forma(cod) : nullptr;
    Label41->setText(l ? l->tipo : QStringLiteral("Nao Localizado...  "));
}

void TFormFecCom::BitBtn6Click()
{
    bool ok = false;
    const int cliente = Edit12->text().trimmed().toInt(&ok);
    if (!ok)
        Edit12->setText(QStringLiteral("0"));
    bool codOk = false;
    const int cod = Edit30->text().trimmed().toInt(&codOk);
    const LinhaPagamento* forma = codOk ? Forma(cod) : nullptr;
    if (ok && cliente == 1 && forma && forma->bx == QStringLiteral("N")) {
        Dialogs::Notice(kConsumidorNaoPermitido);
        Edit30->setFocus();
        return;
    }
    std::optional<Decimal> valor;
    if (!Edit31->text().trimmed().isEmpty()) {
        // An amount that is no number ("abc") entered nothing without a word.
        const auto v = Cadastro::LeCampo(Edit31, std::nullopt);
        if (!v)
            return;
        valor = v->Rounded(2);
    }
    if (codOk && cod > 0 && valor && forma)
        TabRecebe[int(forma - TabRecebe.constData())].valor = *valor;
    if (codOk && valor)
        SpeedButton3Click();
    Edit30->setFocus();
}

void TFormFecCom::DBGrid1DblClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= TabRecebe.size())
        return;
    Edit30->setText(QString::number(TabRecebe[r].cod));
    Edit31->setText(TabRecebe[r].valor.Rounded(2).Format(2));
    Edit31->setFocus();
}

void TFormFecCom::Edit12Exit(bool teclado)
{
    const auto c = LeClienteFechamento(Edit12->text(), *Logon);
    if (!c) {
        Dialogs::Notice(kClienteNaoLocalizado);
        if (const auto consumidor = LeClienteFechamento(QStringLiteral("1"), *Logon))
            Label34->setText(consumidor->nome.left(15));
        Edit12->setFocus();
        return;
    }
    MostraCliente(*c);
    // A click elsewhere is where the cashier goes next: only Tab and Enter go on to the date.
    if (teclado)
        MaskEdit2->setFocus(Qt::TabFocusReason);
    if (c->bloqueado)
        Dialogs::Notice(kClienteBloqueado);
}

void TFormFecCom::MostraCliente(const ClienteFechamento& c)
{
    Label34->setText(c.nome.left(15));
    ClienteVenda = QString::number(c.codigo);
    NomeClienteVenda = c.nome;
    clienteConsultado_ = ClienteVenda;
    Edit12->setModified(false);
}

void TFormFecCom::SpeedButton1Click()
{
    TFormBusca busca(this);
    Modal::Run(busca);
    const auto c = LeClienteFechamento(CodigoEscolhido, *Logon);
    if (!c)
        return;
    if (comanda_.id)
        Logon->Executa(QStringLiteral("update cabmesa set cliente = ? where id = ?"), {c->codigo, comanda_.id});
    Edit12->setText(QString::number(c->codigo));
    MostraCliente(*c);
    if (c->bloqueado)
        Dialogs::Notice(kClienteBloqueado);
}

void TFormFecCom::MaskEdit2Exit(bool teclado)
{
    if (!PtBr::ParseDate(MaskEdit2->text()))
        Dialogs::Notice(QStringLiteral("|        Data Incorreta....       |"));
    // Only Tab and Enter go on to the discount: taking the focus from the field the
    // cashier clicked put the payment code typed next into "Descontos".
    if (teclado)
        Edit9->setFocus(Qt::TabFocusReason);
}

void TFormFecCom::Edit6Exit()
{
    // Days are whole; an empty term is none.
    if (const auto v = Aceito(Edit6, Decimal()))
        Edit6->setText(QString::number(v->Whole()));
}

bool TFormFecCom::ConfereCliente(std::optional<ClienteFechamento>* cliente)
{
    // A code that names no customer would book receivables to nobody.
    *cliente = LeClienteFechamento(Edit12->text(), *Logon);
    if (!*cliente) {
        Dialogs::Notice(kClienteNaoLocalizado);
        Edit12->setFocus();
        return false;
    }
    // F11 typed in the customer field never left it: the sale goes under the name
    // of the code typed, as leaving the field shows it.
    if (Edit12->isModified())
        MostraCliente(**cliente);
    return true;
}

bool TFormFecCom::LeDigitados(Digitados* d, std::optional<Decimal>* servico)
{
    // Every typed amount read by the one field rule: a text that is no number is
    // refused naming its field, and nothing is written. An empty count of people is one.
    QLineEdit* const campos[] = {Edit3, Edit28, Edit4, Edit5, Edit9, Edit6};
    Decimal v[std::size(campos)];
    for (size_t i = 0; i < std::size(campos); ++i) {
        const auto lido = Cadastro::LeCampo(campos[i], campos[i] == Edit4 ? Decimal::FromInt(1) : Decimal());
        if (!lido)
            return false;
        v[i] = *lido;
    }
    d->percentual = v[0];
    *servico = v[1].Rounded(2);
    d->pessoas = int(v[2].Whole());
    d->couvert = v[3];
    d->desconto = v[4];
    return true;
}

void TFormFecCom::BitBtn3Click()
{
    Digitados lidos;
    std::optional<Decimal> servico;
    if (!LeDigitados(&lidos, &servico))
        return;
    // Checked on the figures as they stand: a service or couvert lowered after the
    // discount can leave it above the bill.
    if (!ConfereDesconto(lidos, servico))
        return;
    // An amount typed but not yet in the totals - its field never left - is shown
    // first and booked only at the next confirmation, never unseen.
    if (lidos.percentual != digitados_.percentual) {
        Edit3Exit();
        Dialogs::Notice(kTotalAlterado);
        return;
    }
    if (servico != servicoDigitado_ || lidos.pessoas != digitados_.pessoas || lidos.couvert != digitados_.couvert ||
        lidos.desconto != digitados_.desconto) {
        const bool mudou = CalculaTotais(Entrada(lidos)).aPagar != totais_.aPagar || servico != servicoDigitado_;
        digitados_ = lidos;
        servicoDigitado_ = servico;
        SpeedButton3Click();
        if (mudou) {
            Dialogs::Notice(kTotalAlterado);
            return;
        }
    }
    Edit6Exit();
    std::optional<ClienteFechamento> cliente;
    if (!ConfereCliente(&cliente))
        return;
    bool aPrazo = false;  // an amount in a form left open as a receivable
    for (const LinhaPagamento& l : TabRecebe)
        if (!l.valor.IsZero() && l.bx == QStringLiteral("N"))
            aPrazo = true;
    if (cliente->codigo == 1 && aPrazo) {
        Dialogs::Notice(QStringLiteral(" Forma de pagamento nao permitido para consumidor"));
        return;
    }
    // The balance as last shown (nothing is shown until the first payment).
    if (saldoMostrado_ && !totais_.troco && totais_.diferenca > Decimal()) {
        Dialogs::Notice(QStringLiteral("  Faltando pagamento...   "));
        Edit31->setText(Dinheiro(totais_.diferenca));
        return;
    }

    BitBtn3->setEnabled(false);
    Calcula();
    Label36->setText(Alinha(totais_.recebido));
    Label7->setText(totais_.RotuloDiferenca());
    Label8->setText(Alinha(totais_.diferenca));
    if (NumTerminal.trimmed().isEmpty())
        NumTerminal = QStringLiteral("1");
    cpf_.clear();
    if (TemAcesso(OpcoesSCC5, 1024) == QStringLiteral("S"))
        cpf_ = Dialogs::Input(QStringLiteral(" CPF do Cliente "), QStringLiteral("CPF na nota"), QString())
                   .value_or(QString());
    Label22->setText(Alinha(totais_.porPessoa));
    if (totais_.recebido.Rounded(2) < totais_.aPagar.Rounded(2)) {
        Dialogs::Notice(QStringLiteral("|       Valor informado inferior ao montante da conta      |"));
        Edit30->setFocus();
        BitBtn3->setEnabled(true);
        return;
    }
    // Credit for a customer blocked for it takes a supervisor.
    if (cliente->bloqueado && aPrazo) {
        const Liberacao l = Liberacao::Pede(Regra::BitSupervisor, 32, this);
        if (!l) {
            Dialogs::Notice(kClienteBloqueado);
            BitBtn3->setEnabled(true);
            return;
        }
    }
    const Venda venda = MontaVenda();
    Finaliza(venda, Registra(venda));
}

Venda TFormFecCom::MontaVenda() const
{
    Venda v;
    v.origem = OrigemVenda::Comanda;
    v.mesa = Edit27->text();
    v.idCabMesa = comanda_.id;
    v.legenda = Label24->text();
    v.itens = comanda_.itens;
    v.pagamentos = TabRecebe;
    v.vencimento = PtBr::ParseDate(MaskEdit2->text()).value_or(QDate());
    v.prazo = Edit6->text().trimmed().toInt();
    v.cliente = Edit12->text().trimmed();
    v.nomeCliente = Label34->text();
    v.clienteConsultado = clienteConsultado_;
    v.vendedor = comanda_.vendedor;
    v.terminal = NumTerminal;
    v.data = PtBr::ParseDate(DataCaixaAtual).value_or(QDate());
    v.totais = totais_;
    v.consumacaoMinima = minimo_;
    v.pagamentoAnti = comanda_.pagamentoAnti;
    v.delyEntrega = comanda_.delyEntrega;
    v.delyTaxa = comanda_.delyTaxa;
    v.vendaBalcao = VendaBalcao;
    v.limpaCozinha = LeConfig(Config::Setup, SetupIni::ImprimeCupomPagamento) == QStringLiteral("S");
    return v;
}

void TFormFecCom::Finaliza(const Venda& venda, const ResultadoVenda& r)
{
    if (!r.Ok()) {
        Dialogs::Notice(r.mensagem);
        // Closed elsewhere, or changed since the totals were read: these totals are stale.
        if (r.estado == ResultadoVenda::Estado::JaFechada || r.estado == ResultadoVenda::Estado::Alterada) {
            reject();
            return;
        }
        BitBtn3->setEnabled(true);
        return;
    }
    ExtrasCupom extras;
    extras.juntaMesa = JuntaMesa.mid(1);  // the first row is the comanda itself
    extras.balcao = nome_.balcao;
    extras.senha = SenhaVenda;
    extras.cpf = cpf_;
    extras.abertura = comanda_.hora;
    extras.delivery = comanda_.delivery;
    try {
        extras.garcom = Logon->Valor(QStringLiteral("select nome from vendedor where codigo = ?"), {comanda_.vendedor})
                            .toString();
    } catch (const SqlError&) {
        // The receipt goes without the waiter's name rather than not at all.
    }
    ImpTexto imptexto;
    MontaCupom(imptexto, venda, r, extras);
    // The sale is recorded: a failed print is offered again, never a second closing.
    ResultadoCupom c = ImprimeCupom(imptexto);
    while (c.estado == EstadoCupom::Falhou && Dialogs::Ask(c.mensagem, QStringLiteral("Cupom"), true))
        c = ImprimeCupom(imptexto);
    // Departure: a terminal whose print set-up was never confirmed says that no receipt came out.
    if (c.estado == EstadoCupom::SemConfiguracao)
        Dialogs::Notice(c.mensagem);
    BitBtn3->setEnabled(true);
    accept();
}

void TFormFecCom::BitBtn1Click()
{
    // Nothing is written back: an advance taken meanwhile on another terminal stays.
    reject();
}

void TFormFecCom::BitBtn2Click()
{
    TForm1 f(this);
    Modal::Run(f);
}
