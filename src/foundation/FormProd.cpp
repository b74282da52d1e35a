/*
 * The product register dialog: it builds the form, binds most line edits to PRODUTOS columns
 * through the Ficha named Produto, and moves between products by the code field, a grid of all
 * products, a navigator and a search window. MostraProduto pushes the record into the controls
 * that are not bound (combos, check box, stock label, ingredients, picture), and Recolhe pulls
 * them back before any compare or save. A product changed by any path ends in MostraProduto and
 * VaiPara, so the screen and the grid agree. A new product lives only in the Ficha until Confirmar
 * or an action that needs its row calls GravaSeNovo.
 */
#include "foundation/FormProd.h"

#include "foundation/EstoqueFicha.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "foundation/Produtos.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace Cadastro;

namespace {
// Shared by the column caption in Tabela and the label on screen, so both read the same.
const QString kJuntar = QStringLiteral("Produto deve ser exibido separadamente na comanda (não juntar)");
const QString kCozinha = QStringLiteral("Imprimir esse item na impressora da cozinha ? (0=Não imprime)");

// Fills a combo with NOME as the shown text and CODIGO as the item data, which Escolhe looks up
// and Recolhe reads back. Clearing comes before the query, so a query that fails partway never
// leaves old entries behind.
void CarregaLista(QComboBox* c, const QString& sql)
{
    c->clear();
    Tenta([&] {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), sql, {}, QStringLiteral("open"));
        const QSqlRecord rec = q.record();  // once: a lookup by name asks the catalog each time
        // indexOf gives -1 for a column the query lacks, and value(-1) is an invalid QVariant, so
        // such a column shows as empty text rather than failing.
        const int colNome = rec.indexOf(QStringLiteral("NOME")), colCodigo = rec.indexOf(QStringLiteral("CODIGO"));
        while (q.next())
            c->addItem(q.value(colNome).toString(), q.value(colCodigo).toString());
        return QString();
    });
}

// Selects the entry whose data equals the code. An empty code, or a code not in the list (findData
// gives -1), leaves nothing selected, and Recolhe then leaves that column untouched.
void Escolhe(QComboBox* c, const QString& codigo)
{
    c->setCurrentIndex(codigo.isEmpty() ? -1 : c->findData(codigo));
}
}  // namespace

// Built once, on the first call, as a function-local static and shared by every TFormProd. Its
// pairs map each PRODUTOS column to the caption it is known by, with CODIGO as the key.
const Cadastro::Tabela& TFormProd::Tabela()
{
    static const Cadastro::Tabela t = [] {
        Cadastro::Tabela t(QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QStringLiteral("GEN_ID(PRODUTOS,1)"),
                           {{QStringLiteral("CLASSE"), QStringLiteral("Grupo")},
                            {QStringLiteral("NOME"), QStringLiteral("Produto")},
                            {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                            {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")},
                            {QStringLiteral("MINIMO"), QStringLiteral("Minimo")},
                            {QStringLiteral("LOCACAO"), QStringLiteral("Locação")},
                            {QStringLiteral("VALIDADE"), QStringLiteral("Validade")},
                            {QStringLiteral("CUSTO"), QStringLiteral("Custo")},
                            {QStringLiteral("VALOR"), QStringLiteral("Venda")},
                            {QStringLiteral("CUBAGEM"), QStringLiteral("Promoção")},
                            {QStringLiteral("CLAS"), QStringLiteral("Impressora da cozinha")},
                            {QStringLiteral("COMPOSICAO"), QStringLiteral("Composião")},
                            {QStringLiteral("JUNTAR"), kJuntar},
                            {QStringLiteral("VFAMILIA"), QStringLiteral("1-")},
                            {QStringLiteral("VGRANDE"), QStringLiteral("3-")},
                            {QStringLiteral("VPEQUENA"), QStringLiteral("4-")},
                            {QStringLiteral("PESO"), QStringLiteral("5-")}});
        // Codes can be numbers, barcodes or words, as Edit1's tooltip tells the user, so the key
        // is set to be handled as text.
        t.chaveTexto = true;
        // Both flags are on only when "S": a blank one is the unticked box saved as "N".
        t.VazioComo({QStringLiteral("JUNTAR"), QStringLiteral("COMPOSICAO")}, QStringLiteral("N"));
        // Cost, sale, promotion and the five size prices.
        t.Dinheiro({QStringLiteral("CUSTO"), QStringLiteral("VALOR"), QStringLiteral("CUBAGEM"), QStringLiteral("VFAMILIA"),
                    QStringLiteral("VGRANDE"), QStringLiteral("VPEQUENA"), QStringLiteral("PESO")});
        return t;
    }();
    return t;
}

TFormProd::~TFormProd()
{
    if (isVisible())
        hide();
}

// Lays out top to bottom: title; data group beside a right column (pizza table, ingredients,
// picture); button row; product grid; navigator with the opening-stock panel. Then it binds
// columns, chains Enter, attaches number checks and signals. FormCreate runs last because it fills
// the widgets made here.
TFormProd::TFormProd(QWidget* parent) : QDialog(parent), Produto(Tabela())
{
    setWindowTitle(QStringLiteral(".:  Cadastro de Produto  :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro de Produtos"), this));

    auto* meio = new QHBoxLayout;
    auto* dados = new QGroupBox(this);
    auto* g = new QGridLayout(dados);
    int linha = 0;
    // Puts a label and its control in the next grid row. linha is captured by reference, so rows
    // that span both columns (the kitchen note, the JUNTAR box) must advance linha themselves.
    auto poe = [&](const QString& legenda, QWidget* w) {
        g->addWidget(new QLabel(legenda, dados), linha, 0);
        g->addWidget(w, linha, 1);
        ++linha;
    };
    // tamanho 0 means no length limit; maiusculas passes the edit to Maiusculas.
    auto edit = [&](int tamanho, bool maiusculas) {
        auto* e = new QLineEdit(dados);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (maiusculas)
            Maiusculas(e);
        return e;
    };
    // No length cut on the code: a longer code is refused with a message when the field is left.
    Edit1 = edit(0, true);
    Edit1->setToolTip(QStringLiteral("Digite o código do produto (número, código de barras ou palavra) e tecle ENTER;\n"
                                     "um código novo é gravado em Confirmar. Para o próximo código livre tecle em NOVO"));
    poe(QStringLiteral("Codigo"), Edit1);
    DBLookupComboBox1 = new QComboBox(dados);
    poe(QStringLiteral("Grupo"), DBLookupComboBox1);
    DBEdit2 = edit(40, true);
    // Wide enough for a product's name at a glance.
    DBEdit2->setMinimumWidth(DBEdit2->fontMetrics().averageCharWidth() * 30);
    poe(QStringLiteral("Produto"), DBEdit2);
    DBEdit4 = edit(2, true);
    poe(QStringLiteral("Unidade"), DBEdit4);
    DBLookupComboBox2 = new QComboBox(dados);
    poe(QStringLiteral("Fornecedor"), DBLookupComboBox2);
    DBEdit11 = edit(0, false);
    DBEdit11->setToolTip(QStringLiteral("Quantidade mínima em estoque: abaixo dela o produto aparece\n"
                                        "no relatório de estoque mínimo"));
    poe(QStringLiteral("Minimo"), DBEdit11);
    DBEdit14 = edit(5, true);
    DBEdit14->setToolTip(QStringLiteral("Local do produto no estoque (prateleira, depósito, câmara fria...)"));
    poe(QStringLiteral("Locação"), DBEdit14);
    DBEdit15 = edit(10, true);
    poe(QStringLiteral("Validade"), DBEdit15);
    DBEdit9 = edit(0, false);
    poe(QStringLiteral("Custo"), DBEdit9);
    DBEdit8 = edit(0, true);
    poe(QStringLiteral("Venda "), DBEdit8);
    DBEdit17 = edit(0, true);
    poe(QStringLiteral("Promoção"), DBEdit17);
    DBEdit3 = edit(4, false);
    poe(kCozinha, DBEdit3);
    g->addWidget(new QLabel(QStringLiteral("(1,2,3,4 p/coz, churras....) Informe 5 para imprimir 1 e 2 simultaneamente"),
                            dados),
                 linha++, 0, 1, 2);
    DBEdit18 = edit(1, true);
    poe(QStringLiteral("Composião"), DBEdit18);
    CheckBox2 = new QCheckBox(kJuntar, dados);
    g->addWidget(CheckBox2, linha++, 0, 1, 2);
    LabelEstoque = new QLabel(dados);
    poe(QStringLiteral("Estoque do Produto"), LabelEstoque);
    meio->addWidget(dados, 3);

    auto* direita = new QVBoxLayout;
    TabelaPizza = new QGroupBox(QStringLiteral("| Tabela de preços pizza |"), this);
    auto* tp = new QGridLayout(TabelaPizza);
    // Pointers to the member pointers let one loop create the five size rows. Row i holds the
    // label "i+1-", a size name and a price, and the prices bind through ligas to VFAMILIA, VALOR,
    // VGRANDE, VPEQUENA and PESO in that order.
    QLineEdit** nomes[] = {&Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
    QLineEdit** precos[] = {&DBEdit5, &DBEdit13, &DBEdit6, &DBEdit7, &DBEdit16};
    for (int i = 0; i < 5; ++i) {
        tp->addWidget(new QLabel(QStringLiteral("%1-").arg(i + 1), TabelaPizza), i, 0);
        *nomes[i] = new QLineEdit(TabelaPizza);
        (*nomes[i])->setMaxLength(20);
        Maiusculas(*nomes[i]);
        tp->addWidget(*nomes[i], i, 1);
        *precos[i] = new QLineEdit(TabelaPizza);
        tp->addWidget(*precos[i], i, 2);
    }
    direita->addWidget(TabelaPizza);
    CheckBox1 = new QCheckBox(QStringLiteral("Habilita opção pizzaria"), this);
    direita->addWidget(CheckBox1);

    auto* ingredientes = new QGroupBox(QStringLiteral("| Ingrediente |"), this);
    auto* il = new QGridLayout(ingredientes);
    DBGrid2 = new Grade({QStringLiteral("PRODUTO")}, ingredientes);
    // Header plus three rows plus 4 pixels, so at least three ingredients show.
    DBGrid2->setMinimumHeight(DBGrid2->horizontalHeader()->sizeHint().height()
                              + 3 * DBGrid2->verticalHeader()->defaultSectionSize() + 4);
    il->addWidget(DBGrid2, 0, 0, 1, 3);
    il->addWidget(new QLabel(QStringLiteral("| Adcionar Ingrediente |"), ingredientes), 1, 0, 1, 3);
    Edit3 = new QLineEdit(ingredientes);
    Edit3->setMaxLength(120);
    Maiusculas(Edit3);
    SpeedButton6 = BotaoRapido(QStringLiteral("+"), ingredientes);
    SpeedButton6->setMinimumWidth(32);
    SpeedButton6->setToolTip(QStringLiteral("Adicionar Ingrediente"));
    SpeedButton12 = BotaoRapido(QStringLiteral("-"), ingredientes);
    SpeedButton12->setMinimumWidth(32);
    SpeedButton12->setToolTip(QStringLiteral("Excluir Complemento"));
    il->addWidget(Edit3, 2, 0);
    il->addWidget(SpeedButton6, 2, 1);
    il->addWidget(SpeedButton12, 2, 2);
    direita->addWidget(ingredientes, 1);

    auto* icone = new QGroupBox(QStringLiteral("Icone do Produto"), this);
    auto* ic = new QHBoxLayout(icone);
    Image1 = new QLabel(icone);
    Image1->setFixedSize(73, 47);
    Image1->setAlignment(Qt::AlignCenter);
    SpeedButton8 = BotaoRapido(QStringLiteral("&Alterar Imagem"), icone);
    ic->addWidget(Image1);
    ic->addWidget(SpeedButton8);
    direita->addWidget(icone);
    meio->addLayout(direita, 2);
    lay->addLayout(meio);

    // The opening-stock panel takes the room beside the navigator: a row of its own
    // grew the window past a 768-pixel screen's height.
    Panel2 = new QWidget(this);
    auto* pe = new QHBoxLayout(Panel2);
    pe->setContentsMargins(0, 0, 0, 0);
    auto* tituloEstoque = new QLabel(QStringLiteral("Informe o Estoque Inicial"), Panel2);
    QFont negrito = tituloEstoque->font();
    negrito.setBold(true);
    tituloEstoque->setFont(negrito);
    Edit2 = new QLineEdit(Panel2);
    // Wide enough for "00000000,000" plus 16 pixels of frame.
    Edit2->setMaximumWidth(Edit2->fontMetrics().horizontalAdvance(QStringLiteral("00000000,000")) + 16);
    BitBtn3 = new QPushButton(QStringLiteral("Confirme"), Panel2);
    pe->addWidget(tituloEstoque);
    pe->addWidget(new QLabel(QStringLiteral("Estoque"), Panel2));
    pe->addWidget(Edit2);
    pe->addWidget(BitBtn3);
    Panel2->hide();

    // Created with no text; FormCreate gives the captions.
    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton2 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton7 = BotaoRapido(QString(), this);
    SpeedButton5 = BotaoRapido(QStringLiteral("Composição"), this);
    SpeedButton4 = BotaoRapido(QString(), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton7, SpeedButton5, SpeedButton4}));

    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, this);
    // At least two products in sight, whatever the screen's height.
    DBGrid1->setMinimumHeight(DBGrid1->horizontalHeader()->sizeHint().height()
                              + 2 * DBGrid1->verticalHeader()->defaultSectionSize() + 4);
    lay->addWidget(DBGrid1, 1);
    DBNavigator1 = Navegador(this, [this](int botao) { DBNavigator1Click(botao); });
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(DBNavigator1, 1);
    rodape->addWidget(Panel2);
    lay->addLayout(rodape);

    PontoVirgula(DBEdit15);
    // The sale price is also the price of size 2: both fields show one value.
    connect(DBEdit8, &QLineEdit::textEdited, DBEdit13, &QLineEdit::setText);
    // textEdited fires only on the user's typing, not on setText, so the two edits mirror each
    // other without calling back and forth.
    connect(DBEdit13, &QLineEdit::textEdited, DBEdit8, &QLineEdit::setText);

    // VALOR is bound twice, to the sale field and to size 2. The combos and CheckBox2 are not
    // bound; MostraProduto and Recolhe carry their values.
    const std::pair<QString, QLineEdit*> ligas[] = {
        {"NOME", DBEdit2},       {"UNIDADE", DBEdit4}, {"MINIMO", DBEdit11},  {"LOCACAO", DBEdit14},
        {"VALIDADE", DBEdit15},  {"CUSTO", DBEdit9},   {"VALOR", DBEdit8},    {"CUBAGEM", DBEdit17},
        {"CLAS", DBEdit3},       {"COMPOSICAO", DBEdit18}, {"VFAMILIA", DBEdit5}, {"VALOR", DBEdit13},
        {"VGRANDE", DBEdit6},    {"VPEQUENA", DBEdit7}, {"PESO", DBEdit16}};
    for (const auto& [coluna, e] : ligas)
        Produto.Liga(coluna, e);

    EnterVai(Edit1, DBLookupComboBox1);
    EnterCadeia({DBLookupComboBox1, DBEdit2, DBEdit4, DBLookupComboBox2, DBEdit11, DBEdit14, DBEdit15, DBEdit9,
                 DBEdit8, DBEdit17, DBEdit3});
    // After the composition field, Enter goes back up to the unit field.
    EnterVai(DBEdit18, DBEdit4);
    EnterCadeia({DBEdit5, DBEdit13, DBEdit6, DBEdit7});
    EnterVai(Edit2, BitBtn3);
    // Enter in the last fields saves (the save button itself never takes the focus).
    for (QLineEdit* e : {DBEdit3, DBEdit7, DBEdit16})
        EnterFaz(e, [this] { SpeedButton7Click(); });
    AoSair(Edit1, [this] { Edit1Exit(); });
    AoSair(DBEdit2, [this] { DBEdit2Exit(); });
    // Typed numbers, after the Enter steps above so that a refusal comes first; the
    // size prices 1, 3 and 4 are FLOAT columns.
    using ValoresDigitados::kFloatPositivo;
    CampoNumero(DBEdit11, QStringLiteral("Minimo"), TipoNumero::Quantidade, {false, ValoresDigitados::kMaximoQuantidade, 3, true, true});
    CampoNumero(DBEdit9, QStringLiteral("Custo"), TipoNumero::Dinheiro);
    CampoNumero(DBEdit8, QStringLiteral("Venda"), TipoNumero::Dinheiro);
    CampoNumero(DBEdit17, QStringLiteral("Promoção"), TipoNumero::Dinheiro);
    CampoNumero(DBEdit5, QStringLiteral("1-"), TipoNumero::Dinheiro, kFloatPositivo);
    CampoNumero(DBEdit13, QStringLiteral("2-"), TipoNumero::Dinheiro);
    CampoNumero(DBEdit6, QStringLiteral("3-"), TipoNumero::Dinheiro, kFloatPositivo);
    CampoNumero(DBEdit7, QStringLiteral("4-"), TipoNumero::Dinheiro, kFloatPositivo);
    CampoNumero(DBEdit16, QStringLiteral("5-"), TipoNumero::Dinheiro);
    // The opening stock uses the kSaldo rules, unlike the quantity options given to Minimo above.
    CampoNumero(Edit2, QStringLiteral("Estoque"), TipoNumero::Quantidade, ValoresDigitados::kSaldo);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormProd::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormProd::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormProd::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormProd::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFormProd::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFormProd::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormProd::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TFormProd::SpeedButton8Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TFormProd::SpeedButton12Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormProd::BitBtn3Click);
    // clicked comes only from the user, so the option is written only when the user changes it.
    // toggled also fires on FormCreate's setChecked and keeps the caption right.
    connect(CheckBox1, &QCheckBox::clicked, this, &TFormProd::CheckBox1Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
        CheckBox1->setText(marcado ? QStringLiteral("Desabilita opção pizzaria") : QStringLiteral("Habilita opção pizzaria"));
    });
    // Any change of the grid's current row loads that product through DBGrid1Click.
    connect(DBGrid1, &Grade::Mudou, this, &TFormProd::DBGrid1Click);

    // Every 50 ms Timer1Timer matches the pizza table and the composition button to the current
    // state; it is stopped in FormClose.
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TFormProd::Timer1Timer);
    // Ties FormShow and FormClose to the dialog's showing and closing.
    Ciclo(this, [this] { FormShow(); }, [this] { FormClose(); });
    FormCreate();
}

// Opens the grid and gives the buttons their captions. It reads the size names and the pizza
// option, then runs Timer1Timer once so the first view is right before the first tick. It then
// loads the first product by name.
void TFormProd::FormCreate()
{
    AbreNavegar();
    SpeedButton1->setText(QStringLiteral("&Novo"));
    SpeedButton2->setText(QStringLiteral("&Excluir"));
    SpeedButton3->setText(QStringLiteral("&Localizar"));
    SpeedButton4->setText(QStringLiteral("&Retornar"));
    SpeedButton7->setText(QStringLiteral("&Confirmar Cadastro Alteração"));
    Tenta([this] {
        // value(i) gives an empty string when fewer than five names come back, so missing sizes
        // show blank.
        const QStringList nomes = Produtos::Tamanhos();
        QLineEdit* const campos[] = {Edit4, Edit5, Edit6, Edit7, Edit8};
        for (int i = 0; i < 5; ++i)
            campos[i]->setText(nomes.value(i));
        CheckBox1->setChecked(Produtos::OpcaoPizzaria());
        return QString();
    });
    Timer1Timer();
    Timer1->start();
    try {
        // The first product by name, while the grid is ordered by code. A database error leaves
        // the Ficha empty, and MostraProduto then shows a blank form.
        const QVariant primeiro =
            Logon->Valor(QStringLiteral("select first 1 codigo from produtos where codigo is not null order by nome"));
        if (!primeiro.isNull())
            Produto.CarregaCodigo(primeiro.toString());
    } catch (const SqlError&) {
    }
    MostraProduto();
}

// The group and supplier lists are reloaded on every showing, so entries added in other windows
// appear. The search window then opens at once.
void TFormProd::FormShow()
{
    CarregaLista(DBLookupComboBox1, QStringLiteral("select * from tipos order by codigo "));
    CarregaLista(DBLookupComboBox2, QStringLiteral("select * from fornecedor order by codigo "));
    MostraProduto();
    SpeedButton3Click();
}

// Unsaved edits are dropped on close, not written.
void TFormProd::FormClose()
{
    Timer1->stop();
    Produto.Cancela();
    Logon->FechaTabelas();
}

void TFormProd::Timer1Timer()
{
    TabelaPizza->setVisible(CheckBox1->isChecked());
    // Composition is offered only for a loaded product whose field reads exactly "S" after
    // trimming.
    SpeedButton5->setEnabled(!Produto.Vazia() && DBEdit18->text().trimmed() == QLatin1String("S"));
}

void TFormProd::AbreNavegar()
{
    DBGrid1->Abre(QStringLiteral("Navegar"), QStringLiteral("select codigo,nome from produtos order by codigo"));
}

void TFormProd::AbreIngredientes()
{
    // Lists the ingredients of the code on show, oldest first by id.
    DBGrid2->Abre(QStringLiteral("Acompanha"), QStringLiteral("select * from acompanha where codigo = ? order by id"),
                  {Produto.CodigoTexto()});
}

// An empty code leaves the grid where it is.
void TFormProd::VaiPara(const QString& codigo)
{
    if (!codigo.isEmpty())
        DBGrid1->Posiciona(QStringLiteral("CODIGO"), codigo);
}

// The bound edits are filled by the Ficha; this sets the rest. Edit1 is set before MostraImagem,
// which is handed the field, and again after it, so the field ends on the product's code.
void TFormProd::MostraProduto()
{
    const QString codigo = Produto.CodigoTexto();
    Edit1->setText(codigo);
    CheckBox2->setChecked(Produto.Valor(QStringLiteral("JUNTAR")) == QLatin1String("S"));
    Escolhe(DBLookupComboBox1, Produto.Valor(QStringLiteral("CLASSE")));
    Escolhe(DBLookupComboBox2, Produto.Valor(QStringLiteral("FORNECEDOR")));
    LabelEstoque->clear();
    if (!Produto.Vazia()) {
        try {
            // A failed stock query leaves the label blank rather than stopping the display.
            LabelEstoque->setText(EstoqueFicha::Saldo(*Logon, codigo).FormatTrim());
        } catch (const SqlError&) {
        }
    }
    AbreIngredientes();
    MostraImagem(Image1, Edit1, QString());
    Edit1->setText(codigo);
}

void TFormProd::Recolhe()
{
    // With no product loaded there is nothing to gather into.
    if (Produto.Vazia())
        return;
    // Accents are removed and the name and unit are cut to the same 40 and 2 characters as the
    // fields' limits.
    DBEdit2->setText(TiraAcento(DBEdit2->text()).left(40));
    DBEdit4->setText(DBEdit4->text().left(2));
    if (DBLookupComboBox1->currentIndex() >= 0)
        Produto.Define(QStringLiteral("CLASSE"), DBLookupComboBox1->currentData().toString());
    if (DBLookupComboBox2->currentIndex() >= 0)
        Produto.Define(QStringLiteral("FORNECEDOR"), DBLookupComboBox2->currentData().toString());
    // Written as S or N every time, which together with the VazioComo rule keeps a blank value
    // from meaning "on".
    Produto.Define(QStringLiteral("JUNTAR"), CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

bool TFormProd::SalvaSeAlterado()
{
    Recolhe();
    if (!Produto.Alterada())
        return true;
    // Read before Grava, so the grid is reopened after the first save of a new product, the save
    // that adds its row.
    const bool nova = Produto.Nova();
    if (!Produto.Grava())
        return false;
    // A product's first save adds its row to the grid.
    if (nova)
        AbreNavegar();
    return true;
}

// On leaving the code field: an empty code closes the dialog and a refused code sends the user
// back. The code already on show keeps the edits. A known code loads it, and an unknown code
// becomes a new product after a question, skipped after Novo.
void TFormProd::Edit1Exit()
{
    // Taken and reset on every exit, so Novo skips the question only for the code it proposed.
    const bool aposNovo = std::exchange(aposNovo_, false);
    const QString codigo = Produtos::NormalizaCodigo(Edit1->text());
    if (codigo.isEmpty()) {
        close();
        return;
    }
    if (const QString recusa = Produtos::RecusaCodigo(codigo); !recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        Edit1->setFocus();
        return;
    }
    Edit1->setText(codigo);
    // Leaving the field again on the product on show keeps what was typed into it.
    if (!Produto.Vazia() && codigo == Produto.CodigoTexto())
        return;
    if (Produto.CarregaCodigo(codigo)) {
        MostraProduto();
        VaiPara(codigo);
        return;
    }
    // MostraProduto overwrites Edit1 with the Ficha's code, so the typed code is put back before
    // the question.
    MostraProduto();
    Edit1->setText(codigo);
    // After "&Novo" the question is not asked: it swallowed the keys typed straight after the code.
    if (!aposNovo && !Dialogs::Ask(QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"), true)) {
        Edit1->setFocus();
        return;
    }
    // Kept on screen until "Confirmar": writing it at once left empty product rows behind.
    Produto.Novo(codigo);
    // COMPOSICAO starts as N, so the composition button stays off for a new product.
    Produto.Define(QStringLiteral("COMPOSICAO"), QStringLiteral("N"));
    MostraProduto();
    DBLookupComboBox1->setFocus();
}

// A product already saved is left alone, even if changed. A new one is written and the grid moves
// onto it.
bool TFormProd::GravaSeNovo()
{
    if (!Produto.Nova())
        return true;
    if (!SalvaSeAlterado())
        return false;
    VaiPara(Produto.CodigoTexto());
    return true;
}

void TFormProd::DBEdit2Exit() { DBEdit2->setText(TiraAcento(DBEdit2->text())); }

// Clears the field first, so a failed query for the next code leaves it empty. The focus goes to
// the code field, and leaving it takes the code through Edit1Exit without the question.
void TFormProd::SpeedButton1Click()
{
    aposNovo_ = true;
    Edit1->clear();
    try {
        Edit1->setText(Produtos::ProximoCodigo());
    } catch (const SqlError&) {
    }
    Edit1->setFocus();
}

void TFormProd::SpeedButton7Click()
{
    // Enter in three fields also calls this. The button is off while saving, so a second call
    // during the save returns at once.
    if (!SpeedButton7->isEnabled())
        return;
    SpeedButton7->setEnabled(false);
    bool gravou = false;
    if (!Produto.Vazia()) {
        Recolhe();
        gravou = Produto.Grava();
    }
    // The size names are saved even when no product is loaded or its save was refused.
    Tenta([this] {
        return Produtos::GravaTamanhos({Edit4->text(), Edit5->text(), Edit6->text(), Edit7->text(), Edit8->text()});
    });
    if (gravou) {
        const QString codigo = Produto.CodigoTexto();
        AbreNavegar();
        VaiPara(codigo);
        MostraProduto();
        // Starts as true, so a failed check skips the opening-stock panel rather than offering it
        // wrongly.
        bool temMovimento = true;
        Tenta([&] {
            temMovimento = Produtos::TemMovimento(codigo);
            return QString();
        });
        if (!temMovimento) {
            // A saved product with no movement yet opens the stock panel with 0 selected, ready to
            // be typed over.
            Edit2->setText(QStringLiteral("0"));
            Panel2->show();
            Edit2->setFocus();
            Edit2->selectAll();
        } else {
            Edit1->setFocus();
        }
    }
    SpeedButton7->setEnabled(true);
}

void TFormProd::BitBtn3Click()
{
    // Refused naming the field, an empty one too: the quantity is what the row is for.
    const std::optional<Decimal> quantidade = LeCampo(Edit2, std::nullopt);
    if (!quantidade)
        return;
    // A refusal (the product deleted, or its stock started elsewhere) closes the panel too.
    if (!Produto.Vazia()) {
        try {
            // Today's date is the date of the opening stock.
            const QString recusa =
                Produtos::GravaEstoqueInicial(Produto.CodigoTexto(), *quantidade, QDate::currentDate());
            if (!recusa.isEmpty())
                Dialogs::Notice(recusa);
        } catch (const SqlError& e) {
            // A database error keeps the panel open with the quantity, so the user can try again.
            Dialogs::Error(e.Text());
            return;
        }
    }
    Panel2->hide();
    MostraProduto();
    Edit1->setFocus();
}

void TFormProd::SpeedButton2Click()
{
    // A new product not saved yet has no row: it is only dropped.
    if (Produto.Nova() && PerguntaExclui()) {
        Produto.Cancela();
        Produto.CarregaPrimeiro();
    } else if (!Produto.Vazia() && !Produto.Nova() && PerguntaExclui()) {
        if (!TentaExclui([this] {
                // A saved product is deleted by its row id and its code. A refused deletion
                // returns and keeps it on screen.
                Produtos::Exclui(*Produto.Id(), Produto.CodigoTexto());
                return QString();
            }))
            return;
        Produto.CarregaPrimeiro();
        AbreNavegar();
    }
    MostraProduto();
    VaiPara(Produto.CodigoTexto());
}

void TFormProd::SpeedButton3Click()
{
    // Remembered so that cancelling or a code that will not load brings back the same product.
    const QString antes = Produto.CodigoTexto();
    CodigoEscolhido.clear();
    // While novo lives, it records whether the search window asked for a new product instead of a
    // choice.
    BuscaComNovo novo;
    Janelas::Abre(QStringLiteral("TFormLcPro"), this);
    if (novo.Pedido()) {
        // The form is emptied and then behaves as Novo, proposing the next free code.
        Produto.Limpa();
        MostraProduto();
        SpeedButton1Click();
        return;
    }
    const QString escolhido = CodigoEscolhido.trimmed();
    // Unsaved edits are dropped; with no product chosen the one on show stays.
    if (escolhido.isEmpty() || !Produto.CarregaCodigo(escolhido))
        Produto.CarregaCodigo(antes);
    MostraProduto();
    VaiPara(Produto.CodigoTexto());
}

void TFormProd::SpeedButton4Click()
{
    Tenta([] {
        // Before closing, any product row with an empty code is removed.
        Logon->Executa(QStringLiteral("delete from produtos where codigo = ''"));
        return QString();
    });
    close();
}

void TFormProd::SpeedButton5Click()
{
    // Kit items need the product's row, so a new product is saved first, and a refused save opens
    // nothing. The name and the sale price go as the fields show them.
    if (Produto.Vazia() || !GravaSeNovo())
        return;
    Janelas::AbreCom(QStringLiteral("TFormKitItens"), this, {Produto.CodigoTexto(), DBEdit2->text(), DBEdit8->text()});
}

void TFormProd::SpeedButton6Click()
{
    // A blank ingredient does not force a new product's save. The text still goes to
    // AdicionaIngrediente, and a refusal keeps the list and the typed text as they are.
    if (Produto.Vazia() || (!Edit3->text().trimmed().isEmpty() && !GravaSeNovo()))
        return;
    if (!Tenta([this] { return Produtos::AdicionaIngrediente(Produto.CodigoTexto(), Edit3->text()); }))
        return;
    AbreIngredientes();
    Edit3->clear();
}

void TFormProd::SpeedButton12Click()
{
    // The ID of the selected ingredient row. With nothing selected the value is null and nothing
    // is deleted.
    const QVariant id = DBGrid2->Valor(QStringLiteral("ID"));
    if (id.isNull())
        return;
    Tenta([&] {
        Produtos::ExcluiIngrediente(id.toLongLong());
        return QString();
    });
    AbreIngredientes();
}

void TFormProd::SpeedButton8Click()
{
    if (Produto.Vazia())
        return;
    // The picture goes with the product on show, whatever the code field holds meanwhile.
    Edit1->setText(Produto.CodigoTexto());
    AlteraImagem(this, Image1, Edit1, QString());
}

void TFormProd::CheckBox1Click()
{
    // The pizza option is written at once, apart from Confirmar.
    Tenta([this] {
        Produtos::GravaOpcaoPizzaria(CheckBox1->isChecked());
        return QString();
    });
}

void TFormProd::DBGrid1Click()
{
    const QVariant codigo = DBGrid1->Valor(QStringLiteral("CODIGO"));
    // The row of the product already on show does nothing. Because of this check, the grid moves
    // made by VaiPara do not reload the product or save it again.
    if (codigo.isNull() || (!Produto.Vazia() && codigo.toString() == Produto.CodigoTexto()))
        return;
    // Leaving a product saves it first. If the save is refused, the grid goes back to it, so a
    // click on row 12 while product 10 has a refused change leaves 10 selected.
    if (!SalvaSeAlterado()) {
        VaiPara(Produto.CodigoTexto());
        return;
    }
    Produto.CarregaCodigo(codigo.toString());
    MostraProduto();
    VaiPara(codigo.toString());
}

void TFormProd::DBNavigator1Click(int botao)
{
    // With no rows there is nothing to move to.
    if (DBGrid1->Linhas() == 0)
        return;
    const int atual = DBGrid1->currentRow();
    const int ultima = DBGrid1->Linhas() - 1;
    int linha = 0;
    switch (botao) {
    case nbFirst:
        linha = 0;
        break;
    case nbPrior:
        linha = qMax(0, atual - 1);
        break;
    case nbNext:
        // Clamped at the end: with 5 rows and the cursor on row 4, nbNext gives qMin(4, 5) = 4 and
        // stays.
        linha = qMin(ultima, atual + 1);
        break;
    // nbLast and any other value go to the last row.
    default:
        linha = ultima;
        break;
    }
    DBGrid1->setCurrentCell(linha, 0);
    // Called directly, so the product follows the new row; the same-product check keeps a second
    // call from the grid's own signal harmless.
    DBGrid1Click();
}
