/*
 * Builds and runs the print set-up dialog, which loads its fields from the fonte, junta, portas
 * and setup configuration files and writes them back only on Confirmar. The constructor creates
 * the controls and lays them out in two columns. It installs the event filter for focus-out checks
 * and Enter jumps, binds the fee, couvert and S/N fields to the Cadastro field rules, then calls
 * FormCreate to fill defaults and stored values. A one-second timer keeps each port field enabled
 * only while its destination box reads kInformaPorta. BitBtn1Click validates, then writes the four
 * files in a fixed order, ending with setup.INI through GravaSetup and its range check
 * ConfereSetup.
 */
#include "foundation/FormSetCom.h"

#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/Impressao.h"
#include "platform/Dialogs.h"
#include "platform/PrintDevices.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The two figures of the set-up, as the window marks them and as their write checks them.
const QString kLegendaServico = QStringLiteral("Taxa de serviço");
// The type chooses the range: the constructor's field rule and ConfereSetup both hand it to
// Cadastro, so the window and the file check agree on what a valid fee (a percentage) or couvert
// (money) is.
constexpr Cadastro::TipoNumero kTipoServico = Cadastro::TipoNumero::Percentual;
const QString kLegendaCouvert = QStringLiteral("Couver Artistico por pessoa");
constexpr Cadastro::TipoNumero kTipoCouvert = Cadastro::TipoNumero::Dinheiro;

}  // namespace

namespace {

// Typed letters become capitals; text set by the program is left as it is.
void Maiusculas(QLineEdit* e)
{
    // textEdited fires only for user edits, so the setText below does not trigger it again and
    // text set by the program keeps its case; returning when nothing changed avoids resetting the
    // text at all.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString u = t.toUpper();
        if (u == t)
            return;
        // setText moves the cursor to the end, so the position from before is put back and typing
        // in the middle of a field keeps going there.
        const int pos = e->cursorPosition();
        e->setText(u);
        e->setCursorPosition(pos);
    });
}

// Captions wrap, so that both columns fit a 1024-pixel screen.
QLabel* Rotulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Every size from 0 to 14, then the even sizes 16 to 26: 15 plus 6, so 21 entries.
QStringList TamanhosFonte()
{
    QStringList l;
    for (int i = 0; i <= 14; ++i)
        l << QString::number(i);
    for (int i = 16; i <= 26; i += 2)
        l << QString::number(i);
    return l;
}

TFormSetCom::TFormSetCom(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Setup da na comanda"));
    // largura 0 leaves the width free; any positive value caps the field, e.g. 30 pixels for a
    // one-letter S/N answer.
    auto edit = [this](int largura = 0) {
        auto* e = new QLineEdit(this);
        if (largura > 0)
            e->setMaximumWidth(largura);
        return e;
    };
    // Destination boxes are editable so a port or printer name can be typed, but NoInsert keeps
    // typed text out of the list offered.
    auto destino = [this] {
        auto* c = new QComboBox(this);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(14);
        return c;
    };
    Edit6 = edit();
    Edit1 = edit(60);
    Edit25 = edit();
    Edit2 = edit(60);
    Edit3 = edit(30);
    ComboBox1 = destino();
    ComboBox2 = destino();
    ComboBox3 = destino();
    ComboBox5 = destino();
    ComboBox6 = destino();
    Edit19 = edit(90);
    Edit20 = edit(90);
    Edit22 = edit(90);
    Edit23 = edit(90);
    Edit26 = edit(90);
    Edit27 = edit(90);
    Edit13 = edit(30);
    Edit14 = edit(30);
    Edit14->setToolTip(QStringLiteral("[S] p/enviar um a um [N] p/juntar e imprimir de uma vez"));
    Edit4 = edit(30);
    // ComboBox8's items are exactly the four pitch codes, so its index is the code that FormCreate
    // selects and BitBtn1Click writes.
    ComboBox8 = new QComboBox(this);
    ComboBox8->addItems({"0", "1", "2", "3"});
    Edit9 = edit(60);
    ComboBox4 = destino();
    ComboBox7 = new QComboBox(this);
    ComboBox9 = new QComboBox(this);
    // The font boxes accept typed sizes too; NoInsert keeps the offered list to TamanhosFonte.
    for (QComboBox* c : {ComboBox7, ComboBox9}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(TamanhosFonte());
    }
    Edit8 = edit();
    Edit10 = edit();
    Edit16 = edit(30);
    Edit18 = edit(30);
    Edit24 = edit(30);
    Edit5 = edit();
    Edit17 = edit();
    Edit21 = edit();
    for (QLineEdit* e : {Edit5, Edit17, Edit21})
        e->hide();
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setAutoDefault(false);  // Enter in a field never confirms the window
    // Controls carry their names, so that tests and tools can find them.
    const QList<QPair<QWidget*, const char*>> nomes{
        {Edit1, "Edit1"},         {Edit2, "Edit2"},         {Edit3, "Edit3"},         {Edit4, "Edit4"},
        {Edit5, "Edit5"},         {Edit6, "Edit6"},         {Edit8, "Edit8"},         {Edit9, "Edit9"},
        {Edit10, "Edit10"},       {Edit13, "Edit13"},       {Edit14, "Edit14"},       {Edit16, "Edit16"},
        {Edit17, "Edit17"},       {Edit18, "Edit18"},       {Edit19, "Edit19"},       {Edit20, "Edit20"},
        {Edit21, "Edit21"},       {Edit22, "Edit22"},       {Edit23, "Edit23"},       {Edit24, "Edit24"},
        {Edit25, "Edit25"},       {Edit26, "Edit26"},       {Edit27, "Edit27"},       {ComboBox1, "ComboBox1"},
        {ComboBox2, "ComboBox2"}, {ComboBox3, "ComboBox3"}, {ComboBox4, "ComboBox4"}, {ComboBox5, "ComboBox5"},
        {ComboBox6, "ComboBox6"}, {ComboBox7, "ComboBox7"}, {ComboBox8, "ComboBox8"}, {ComboBox9, "ComboBox9"},
        {BitBtn1, "BitBtn1"}};
    for (const auto& [w, n] : nomes)
        w->setObjectName(QLatin1String(n));

    // Text and S/N fields take capitals; the port fields keep the case typed.
    for (QLineEdit* e : {Edit6, Edit1, Edit25, Edit2, Edit3, Edit13, Edit14, Edit4, Edit5, Edit9, Edit8, Edit10,
                         Edit16, Edit17, Edit18, Edit21, Edit24})
        Maiusculas(e);
    // A port name ("LPT1") is replaced whole, not added to: the first key replaces it.
    for (auto [box, porta] : Portas())
        Cadastro::SelecionaAoEntrar(porta);

    // Layout
    auto grupo = [this](const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        new QGridLayout(g);
        return g;
    };
    auto linha = [](QGroupBox* g, const QList<QWidget*>& ws) {
        // The cast holds because grupo gives every group a QGridLayout; each call fills a new row
        // after the existing ones, one widget per column starting at 0.
        auto* grid = static_cast<QGridLayout*>(g->layout());
        const int r = grid->rowCount();
        for (int c = 0; c < ws.size(); ++c)
            grid->addWidget(ws[c], r, c);
    };
    auto* taxas = grupo(QStringLiteral("| Taxas e Serviços |"));
    linha(taxas, {Rotulo(kLegendaServico, this), Edit6, Edit1, Rotulo(QStringLiteral("%"), this)});
    linha(taxas, {Rotulo(kLegendaCouvert, this), Edit25, Edit2});
    auto* conf = grupo(QStringLiteral("| Conferencia - Modo de Impressão |"));
    linha(conf, {Rotulo(QStringLiteral("Imprimir Cupom / Fechar Comanda Conferencia"), this), Edit3,
                 Rotulo(QStringLiteral("S/N"), this)});
    linha(conf, {Rotulo(QStringLiteral("Tipo de Imp. N/Fiscal - informar a porta"), this), ComboBox1});
    auto* coz = grupo(QStringLiteral("| Impressora cozinha/churraco/bar... |"));
    const QList<QComboBox*> cozinhas{ComboBox2, ComboBox3, ComboBox5, ComboBox6};
    // The four kitchen boxes are listed in display order N.1 to N.4, which differs from their
    // member numbering, so the captions use i + 1.
    for (int i = 0; i < 4; ++i)
        linha(coz, {Rotulo(QStringLiteral("| Imp. Coz/Chu/Bar  N.%1- informar a porta |").arg(i + 1), this),
                    cozinhas[i]});
    auto* portas = grupo(QStringLiteral("| Portas para impressora quando selecionado |"));
    linha(portas, {Rotulo(QStringLiteral("Imp Conferência"), this), Edit19,
                   Rotulo(QStringLiteral("Imp Pagamento"), this), Edit20});
    linha(portas, {Rotulo(QStringLiteral("Imp Cozinha   N.1"), this), Edit22, Rotulo(QStringLiteral("N.2"), this),
                   Edit23});
    linha(portas, {Rotulo(QStringLiteral("N.3"), this), Edit26, Rotulo(QStringLiteral("N.4"), this), Edit27});
    // This grid is no group box, so it is filled by position directly rather than through linha.
    auto* pedidos = new QGridLayout;
    pedidos->addWidget(Rotulo(QStringLiteral("Imprimir pedido Cozinha ?"), this), 0, 0);
    pedidos->addWidget(Edit13, 0, 1);
    pedidos->addWidget(Rotulo(QStringLiteral("S/N"), this), 0, 2);
    pedidos->addWidget(Rotulo(QStringLiteral("Enviar automatico p/impressora cozinha os pedidos"), this), 1, 0);
    pedidos->addWidget(Edit14, 1, 1);
    pedidos->addWidget(Rotulo(QStringLiteral("S/N"), this), 1, 2);
    auto* cupom = grupo(QStringLiteral("| Configuração do Cupom / Pagamento Comanda |"));
    linha(cupom, {Rotulo(QStringLiteral("Imprimir Cupom / Pagamento Comanda"), this), Edit4,
                  Rotulo(QStringLiteral("S/N"), this)});
    linha(cupom, {Rotulo(QStringLiteral("Comando Impressora matrical "), this), ComboBox8,
                  Rotulo(QStringLiteral("(0) Nenhum   (1)Compactar  (2)Expandir (3)Normal"), this)});
    linha(cupom, {Rotulo(QStringLiteral("Avanço do Papel  (numero de Linhas / Padrão 7 linhas) "), this), Edit9});
    auto* fecha = grupo(QStringLiteral("| Impressora Fechamento da Comanda  |"));
    linha(fecha, {Rotulo(QStringLiteral("- Tipo de Impressora - informar a porta"), this), ComboBox4});
    auto* fonte = grupo(QStringLiteral("| Tamanho da fonte (Usb/Termica/J Tinta |"));
    linha(fonte, {Rotulo(QStringLiteral("Tamanho da fonte Cupom"), this), ComboBox7});
    linha(fonte, {Rotulo(QStringLiteral("Tamanho da fonte Cozinha"), this), ComboBox9});
    auto* mensagem = grupo(QStringLiteral("| Mensagem Comanda  |"));
    linha(mensagem, {Edit8});
    linha(mensagem, {Edit10});
    auto* gaveta = grupo(QStringLiteral("| Comando Gaveta  |"));
    linha(gaveta, {Rotulo(QStringLiteral("Habilitar comando Gaveta"), this), Edit16, Rotulo(QStringLiteral("S/N"), this)});
    auto* delivery = grupo(QStringLiteral("| Bloquear Funções Delivery |"));
    linha(delivery, {Rotulo(QStringLiteral("O sistema reconhece como Delivery, qualquer comanda "), this)});
    linha(delivery, {Rotulo(QStringLiteral("com mais de 7 digitos numerico, entendendo assim"), this)});
    linha(delivery, {Rotulo(QStringLiteral("que se trata de um telefone"), this)});
    auto* bloqueia = new QHBoxLayout;
    bloqueia->addWidget(Rotulo(QStringLiteral("Bloqueia "), this));
    bloqueia->addWidget(Edit18);
    bloqueia->addStretch();
    // The warning lines come first, then the Bloqueia row goes in as a nested layout below them in
    // column 0, since linha only takes widgets.
    auto* gridDelivery = static_cast<QGridLayout*>(delivery->layout());
    gridDelivery->addLayout(bloqueia, gridDelivery->rowCount(), 0);
    auto* pular = new QHBoxLayout;
    pular->addWidget(Rotulo(QStringLiteral("Força pular linha"), this));
    pular->addWidget(Edit24);
    pular->addStretch();

    // The left column holds fees, pre-bill, kitchen printers, ports and kitchen orders; the right
    // one holds receipt, closing, fonts, message, drawer, delivery and line-skip settings. The
    // stretches keep the groups at the top.
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(taxas);
    esquerda->addWidget(conf);
    esquerda->addWidget(coz);
    esquerda->addWidget(portas);
    esquerda->addLayout(pedidos);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(cupom);
    direita->addWidget(fecha);
    direita->addWidget(fonte);
    direita->addWidget(mensagem);
    direita->addWidget(gaveta);
    direita->addWidget(delivery);
    direita->addLayout(pular);
    direita->addStretch();
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    auto* geral = new QVBoxLayout(this);
    geral->addLayout(colunas);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    geral->addLayout(botoes);

    // Field checks and Enter
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    for (QLineEdit* e : CamposSimNao())
        e->installEventFilter(this);
    // Enter moves focus from each key to its value along the main answers; the keys need the
    // filter so their Enter presses reach eventFilter.
    enter_ = {{Edit6, Edit1}, {Edit1, Edit2}, {Edit2, Edit3}, {Edit3, ComboBox2}, {Edit13, Edit14},
              {Edit14, Edit4}, {Edit4, Edit9}, {ComboBox8, Edit9}};
    for (QObject* o : enter_.keys())
        o->installEventFilter(this);
    // The fee and the cover charge go through the field rule (after the Enter steps,
    // so that its refusal comes first): a letter is refused naming the field, never
    // turned into 1 or 0 behind the user's back. The one money reader decides, so
    // "1.234,56" typed here is the amount the bill charges.
    Cadastro::CampoNumero(Edit1, kLegendaServico, kTipoServico);
    Cadastro::CampoNumero(Edit2, kLegendaCouvert, kTipoCouvert);
    // The S/N answers on show: the letter typed replaces the preset, and anything
    // but S or N is refused naming the field (a typo never turns into a setting).
    for (const auto& [e, legenda] : SimNaoVisiveis())
        Cadastro::CampoSimNao(e, legenda);

    // FormCreate runs before the timer starts and ends by calling Timer1Timer, so the port fields
    // are enabled correctly from the first show; the timer then rechecks every 1000 ms as the
    // boxes change.
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetCom::BitBtn1Click);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormSetCom::Timer1Timer);
    FormCreate();
    Timer1->start();
}

// Pairs each destination box with its port field in the order portas.INI stores them: pre-bill,
// payment, kitchen 1 to 4. FormCreate reads ports by this order and BitBtn1Click writes them in
// the same order, so the two must stay aligned.
QList<QPair<QComboBox*, QLineEdit*>> TFormSetCom::Portas() const
{
    return {{ComboBox1, Edit19}, {ComboBox4, Edit20}, {ComboBox2, Edit22},
            {ComboBox3, Edit23}, {ComboBox5, Edit26}, {ComboBox6, Edit27}};
}

// Fills the window in layers: built-in defaults first, then each stored file overrides what it
// holds, then empty or invalid answers are put back to defaults. Each run also rebuilds the
// destination lists.
void TFormSetCom::FormCreate()
{
    // Font sizes
    ComboBox7->setCurrentText(QStringLiteral("7"));
    ComboBox9->setCurrentText(QStringLiteral("7"));
    // Each size line is used only when Inteiro parses it; a missing or non-numeric line keeps the
    // default 7.
    if (ExisteConfig(Config::Fonte)) {
        const QStringList f = LeConfigLinhas(Config::Fonte);
        if (const auto v = Inteiro(f.value(0)))
            ComboBox7->setCurrentText(QString::number(*v));
        if (const auto v = Inteiro(f.value(1)))
            ComboBox9->setCurrentText(QString::number(*v));
    }
    // Joining
    Edit21->setText(QStringLiteral("S"));
    // When junta.INI exists, its first line replaces the S default even if that line is empty;
    // SimNaoExit below then restores S for anything but S or N.
    if (ExisteConfig(Config::Junta))
        Edit21->setText(LeConfig(Config::Junta, 0));
    // Defaults of setup.INI
    Edit6->setText(QStringLiteral("Tx Opcional"));
    Edit1->setText(QStringLiteral("10"));
    Edit2->setText(QStringLiteral("5,00"));
    for (QLineEdit* e : {Edit3, Edit13, Edit14, Edit4, Edit5})
        e->setText(QStringLiteral("S"));
    ComboBox8->setCurrentIndex(0);
    Edit9->setText(QStringLiteral("7"));
    Edit8->setText(QStringLiteral("    OBRIGADO"));
    Edit10->setText(QStringLiteral("  VOLTE SEMPRE.. "));
    Edit16->setText(QStringLiteral("N"));
    Edit17->setText(QStringLiteral("#27 + #118 + #140"));
    Edit18->setText(QStringLiteral("N"));
    Edit24->setText(QStringLiteral("N"));
    Edit25->setText(QStringLiteral("Couver/Outros"));
    // Destination lists: the installed printers, then the keywords
    const QStringList impressoras = PrintDevices::Printers();
    const QList<QComboBox*> cozinhas{ComboBox2, ComboBox3, ComboBox5, ComboBox6};
    // Every box gets the installed printers followed by the keywords, and only the kitchen boxes
    // also offer kMonitorCozinha. Index -1 and an empty edit text leave nothing chosen, so a box
    // without a stored destination shows blank.
    for (auto [box, porta] : Portas()) {
        QStringList itens = impressoras;
        itens << kInformaPorta;
        if (cozinhas.contains(box))
            itens << kMonitorCozinha;
        itens << kNaoImprimir << kVisualizar;
        box->clear();
        box->addItems(itens);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // Ports
    const bool temPortas = ExisteConfig(Config::Portas);
    const QStringList p = LeConfigLinhas(Config::Portas);
    int i = 0;
    // With portas.INI present, port i comes from its line i and a missing line gives an empty
    // port; without the file every port starts as LPT1.
    for (auto [box, porta] : Portas())
        porta->setText(temPortas ? p.value(i++) : QStringLiteral("LPT1"));
    // setup.INI as stored
    if (ExisteConfig(Config::Setup)) {
        const QStringList s = LeConfigLinhas(Config::Setup);
        const QList<QPair<int, QLineEdit*>> campos{
            {SetupIni::TextoTaxaServico, Edit6},  {SetupIni::PercentualServico, Edit1},
            {SetupIni::CouvertPorPessoa, Edit2},  {SetupIni::ImprimeConferencia, Edit3},
            {SetupIni::ImprimePedidoCozinha, Edit13}, {SetupIni::EnviaCozinhaAutomatico, Edit14},
            {SetupIni::ImprimeCupomPagamento, Edit4}, {SetupIni::VisualizaComanda, Edit5},
            {SetupIni::LinhasAvanco, Edit9},      {SetupIni::MensagemCupom1, Edit8},
            {SetupIni::MensagemCupom2, Edit10},   {SetupIni::GavetaHabilitada, Edit16},
            {SetupIni::ComandoGaveta, Edit17},    {SetupIni::BloqueiaDelivery, Edit18},
            {SetupIni::ForcaPularLinha, Edit24},  {SetupIni::TextoCouvert, Edit25}};
        // Lines are taken by their SetupIni index; a file shorter than an index gives that field
        // an empty text, which the checks below replace where they have a default.
        for (auto [linha, campo] : campos)
            campo->setText(s.value(linha));
        const QList<QPair<int, QComboBox*>> destinos{
            {SetupIni::DestinoConferencia, ComboBox1}, {SetupIni::DestinoCozinha1, ComboBox2},
            {SetupIni::DestinoCozinha2, ComboBox3},    {SetupIni::DestinoPagamento, ComboBox4},
            {SetupIni::DestinoCozinha3, ComboBox5},    {SetupIni::DestinoCozinha4, ComboBox6}};
        for (auto [linha, box] : destinos)
            box->setEditText(s.value(linha));
        const int comando = Inteiro(s.value(SetupIni::ComandoMatricial)).value_or(0);
        // Anything outside 0 to 3 falls back to 0: a stored 2 selects item 2 (Expandir), while 5
        // or a non-number selects 0.
        ComboBox8->setCurrentIndex(comando >= 0 && comando <= 3 ? comando : 0);
    }
    if (Edit25->text().trimmed().isEmpty())
        Edit25->setText(QStringLiteral("Couver/Outros"));
    // An answer missing from an older file, or stored as no answer, shows its default.
    for (QLineEdit* e : CamposSimNao() + QList<QLineEdit*>{Edit16, Edit24})
        SimNaoExit(e);
    Timer1Timer();
}

// Includes the hidden Edit5 and Edit21 but neither Edit16 nor Edit24; the constructor installs the
// filter on exactly these fields for their focus-out checks.
QList<QLineEdit*> TFormSetCom::CamposSimNao() const
{
    return {Edit3, Edit4, Edit5, Edit13, Edit14, Edit18, Edit21};
}

// These seven pairs are what the constructor binds with Cadastro::CampoSimNao and what
// BitBtn1Click checks with LeSimNao before saving.
QList<QPair<QLineEdit*, QString>> TFormSetCom::SimNaoVisiveis() const
{
    return {{Edit3, QStringLiteral("Imprimir Cupom / Fechar Comanda Conferencia")},
            {Edit13, QStringLiteral("Imprimir pedido Cozinha ?")},
            {Edit14, QStringLiteral("Enviar automatico p/impressora cozinha os pedidos")},
            {Edit4, QStringLiteral("Imprimir Cupom / Pagamento Comanda")},
            {Edit16, QStringLiteral("Habilitar comando Gaveta")},
            {Edit18, QStringLiteral("Bloqueia")},
            {Edit24, QStringLiteral("Força pular linha")}};
}

void TFormSetCom::Timer1Timer()
{
    // A port field is editable only while its box's trimmed text equals kInformaPorta; a printer
    // name or any other keyword disables it and leaves its text as it is.
    for (auto [box, porta] : Portas())
        porta->setEnabled(box->currentText().trimmed() == kInformaPorta);
}

void TFormSetCom::Edit1Exit()
{
    // Only blank becomes 0, e.g. "  " turns into "0", while "abc" stays for LeCampo to refuse at
    // Confirmar.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
}

void TFormSetCom::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
}

void TFormSetCom::SimNaoExit(QLineEdit* campo)
{
    const QString t = campo->text();
    // Only an exact uppercase S or N is kept; anything else, empty or lowercase included, becomes
    // the default: N for Edit16, Edit18 and Edit24, S for all others. For example "X" in Edit18
    // becomes N, and "" in Edit3 becomes S.
    if (t != QLatin1String("S") && t != QLatin1String("N"))
        campo->setText(campo == Edit18 || campo == Edit16 || campo == Edit24 ? QStringLiteral("N") : QStringLiteral("S"));
}

bool TFormSetCom::eventFilter(QObject* watched, QEvent* event)
{
    // On focus-out the fee and couvert get their empty-to-0 rule; the other listed S/N fields are
    // normalized only when Cadastro::SimNaoMarcado returns false for them.
    if (event->type() == QEvent::FocusOut) {
        if (watched == Edit1)
            Edit1Exit();
        else if (watched == Edit2)
            Edit2Exit();
        else if (auto* e = qobject_cast<QLineEdit*>(watched); e && CamposSimNao().contains(e) && !Cadastro::SimNaoMarcado(e))
            SimNaoExit(e);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a mapped widget moves focus to its partner and returns true, so the key press
        // is consumed and never reaches the field or a default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enter_.contains(watched)) {
            // The receipt switch passes through the hidden line-7 field on its way.
            if (watched == Edit4)
                SimNaoExit(Edit5);
            enter_.value(watched)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSetCom::BitBtn1Click()
{
    // Nothing is written while the fee or the cover charge is no number.
    Edit1Exit();
    Edit2Exit();
    // Blank figures became 0 just above, so an empty field is saved as 0 rather than refused; any
    // field that LeCampo or LeSimNao rejects stops the save before a file is touched.
    if (!Cadastro::LeCampo(Edit1) || !Cadastro::LeCampo(Edit2))
        return;
    for (const auto& [e, legenda] : SimNaoVisiveis())
        if (!Cadastro::LeSimNao(e))
            return;
    // Each write reports its own failure with the file's path and stops the save. Files are
    // written junta, fonte, portas, then setup, so a later failure leaves the earlier files
    // already written.
    auto grava = [](const QString& arquivo, const QStringList& valores) {
        QString erro;
        if (GravaConfig(arquivo, valores, &erro))
            return true;
        Dialogs::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(CaminhoConfig(arquivo), erro));
        return false;
    };
    if (!grava(Config::Junta, {Edit21->text()}))
        return;
    if (!grava(Config::Fonte, {ComboBox7->currentText(), ComboBox9->currentText()}))
        return;
    if (!grava(Config::Portas, {Edit19->text(), Edit20->text(), Edit22->text(), Edit23->text(), Edit26->text(),
                                Edit27->text()}))
        return;
    // A feed count that does not parse as an integer is saved as the default 7, and the field
    // shows it.
    if (!Inteiro(Edit9->text()))
        Edit9->setText(QStringLiteral("7"));
    // The list is positional: each entry's place must match the SetupIni index that FormCreate
    // reads it back by. ComboBox8's index is raised to at least 0, so an unselected box stores 0.
    const QStringList setup{Edit6->text(),
                            Edit1->text(),
                            Edit2->text(),
                            Edit3->text(),
                            Edit13->text(),
                            Edit14->text(),
                            Edit4->text(),
                            Edit5->text(),
                            QString::number(qMax(0, ComboBox8->currentIndex())),
                            Edit9->text(),
                            Edit8->text(),
                            Edit10->text(),
                            ComboBox1->currentText(),
                            ComboBox2->currentText(),
                            ComboBox3->currentText(),
                            ComboBox4->currentText(),
                            Edit16->text(),
                            Edit17->text(),
                            ComboBox5->currentText(),
                            ComboBox6->currentText(),
                            Edit18->text(),
                            Edit24->text(),
                            Edit25->text()};
    QString erro;
    // GravaSetup may refuse before writing when the fee or couvert is out of range; the message
    // then carries that refusal instead of a file error.
    if (!GravaSetup(setup, &erro)) {
        Dialogs::Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(CaminhoConfig(Config::Setup), erro));
        return;
    }
    accept();
}

QString ConfereSetup(const QStringList& linhas)
{
    // The fee and the couvert are read by every pre-bill and closing: a figure past
    // its range there turned into a fee of billions.
    const std::tuple<int, QString, Cadastro::TipoNumero> figuras[] = {
        {SetupIni::PercentualServico, kLegendaServico, kTipoServico},
        {SetupIni::CouvertPorPessoa, kLegendaCouvert, kTipoCouvert}};
    // Figures are checked in order and the first refusal is returned; a blank line is skipped, so
    // a missing or empty figure passes.
    for (const auto& [linha, legenda, tipo] : figuras) {
        const QString texto = linhas.value(linha);
        Decimal v;
        if (texto.trimmed().isEmpty())
            continue;
        if (QString r = ValoresDigitados::LeNumero(legenda, texto, &v, Cadastro::FaixaDe(tipo)); !r.isEmpty())
            return r;
    }
    return {};
}

bool GravaSetup(const QStringList& linhas, QString* erro)
{
    // A refusal stops here with nothing written; otherwise erro receives whatever GravaConfig
    // reports.
    if (QString r = ConfereSetup(linhas); !r.isEmpty()) {
        *erro = r;
        return false;
    }
    return GravaConfig(Config::Setup, linhas, erro);
}
