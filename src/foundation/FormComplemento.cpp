/*
 * A dialog for the COMPLEMENTO rows. A grid lists every complement with the name of its group, and
 * picking a row fills the edits, the group list and the picture. "Confirme" writes the typed
 * values under the typed code and checks them against the row as it was read (mostrada_).
 * "Excluir" deletes by the code on show. The group can be typed as a code in "Categoria" or chosen
 * by name in the list. Recebe and escolhido_ hold a choice from the list until leaving the list
 * copies it into "Categoria".
 */
#include "foundation/FormComplemento.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Cadastro;

const Cadastro::Tabela& TFormComplemento::Tabela()
{
    static const Cadastro::Tabela t(QStringLiteral("COMPLEMENTO"), QStringLiteral("CODIGO"),
                                    QStringLiteral("GEN_ID(OUTROS,1)"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Complemento")},
                                     {QStringLiteral("GRUPO"), QStringLiteral("Categoria")},
                                     {QStringLiteral("VALOR"), QStringLiteral("Valor")}});
    return t;
}

TFormComplemento::TFormComplemento(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Grupos / Família :."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Titulo(QStringLiteral("Cadastro Complementos"), this));

    auto* grupo = new QGroupBox(QStringLiteral("| Grupos / Famílias |"), this);
    auto* g = new QGridLayout(grupo);
    Edit1 = new QLineEdit(grupo);
    Edit2 = new QLineEdit(grupo);
    Edit3 = new QLineEdit(grupo);
    Edit4 = new QLineEdit(grupo);
    // The numeric fields are set to upper case like the name.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        Maiusculas(e);
    DBLookupComboBox1 = new QComboBox(grupo);
    DBLookupComboBox1->setEditable(false);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), grupo), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Complemento"), grupo), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Categoria"), grupo), 2, 0);
    g->addWidget(Edit3, 2, 1);
    g->addWidget(DBLookupComboBox1, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor"), grupo), 3, 0);
    g->addWidget(Edit4, 3, 1);
    // PainelImagem creates Image3 and BitBtn2 through the pointers, so the BitBtn2 connection
    // below depends on this call.
    g->addWidget(PainelImagem(grupo, &Image3, &BitBtn2), 0, 3, 4, 1);
    lay->addWidget(grupo);

    DBGrid1 = new Grade({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CATEGORIA")}, this);
    lay->addWidget(DBGrid1, 1);

    SpeedButton1 = BotaoRapido(QString(), this);
    SpeedButton3 = BotaoRapido(QString(), this);
    SpeedButton7 = BotaoRapido(QString(), this);
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), this);
    lay->addLayout(Botoes({SpeedButton1, SpeedButton3, BitBtn1, SpeedButton7}));

    // The group list is reached with Tab or the mouse, never with Enter.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, Edit4);
    // The Enter chain leaves out the combo box.
    EnterCadeia({Edit1, Edit2, Edit3, Edit4, BitBtn1});
    CampoNumero(Edit4, QStringLiteral("Valor"), TipoNumero::Dinheiro, ValoresDigitados::kFloatPositivo);
    AoSair(DBLookupComboBox1, [this] { DBLookupComboBox1Exit(); });
    // activated is emitted only for a user's choice, not for setCurrentIndex, so the program's own
    // moves of the list never mark a choice.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int i) {
        Recebe = DBLookupComboBox1->itemData(i);
        escolhido_ = true;
    });
    // The list follows a group code typed into "Categoria", so that both show one group.
    connect(Edit3, &QLineEdit::textEdited, this, [this](const QString& t) {
        const auto grupo = CodigoDe(t);
        DBLookupComboBox1->setCurrentIndex(grupo ? DBLookupComboBox1->findData(*grupo) : -1);
        escolhido_ = false;
    });
    connect(DBGrid1, &Grade::Mudou, this, &TFormComplemento::DBGrid1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormComplemento::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormComplemento::SpeedButton3Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormComplemento::SpeedButton7Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormComplemento::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormComplemento::BitBtn2Click);
    FormCreate();
}

void TFormComplemento::FormCreate()
{
    Recebe = QVariant();
    try {
        // Null codes are skipped, and codes are stored as qint64 so that findData with toLongLong
        // matches them.
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Tipos"), QStringLiteral("select CODIGO, NOME from TIPOS order by NOME"),
                                         QStringLiteral("open"));
        while (q.next())
            if (!q.value(0).isNull())
                DBLookupComboBox1->addItem(q.value(1).toString(), q.value(0).toLongLong());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // Adding items makes the first one current; this clears that, so no group shows until a row is
    // shown.
    DBLookupComboBox1->setCurrentIndex(-1);
    AbreGrade();
    LegendasComando(SpeedButton1, SpeedButton3, SpeedButton7);
    // The grid starts on its first row, and that row's fields and picture are shown.
    DBGrid1->Primeira();
    MostraLinha();
    fotoClick();
}

void TFormComplemento::AbreGrade()
{
    // ID is read although the grid does not show it. "first 1 ... order by t.ID" takes the
    // lowest-ID TIPOS row when group codes repeat.
    DBGrid1->Abre(QStringLiteral("pesquisa"),
                  QStringLiteral("select c.ID, c.CODIGO, c.NOME, c.GRUPO, c.VALOR, "
                                 "(select first 1 t.NOME from TIPOS t where t.CODIGO = c.GRUPO order by t.ID) as CATEGORIA "
                                 "from COMPLEMENTO c order by c.CODIGO, c.ID"));
}

void TFormComplemento::MostraLinha()
{
    const QVariantMap linha = DBGrid1->Atual();
    // Kept as read, so the next save can compare against it.
    mostrada_ = linha;
    const auto texto = [&](const char* coluna) {
        const QVariant v = linha.value(QLatin1String(coluna));
        // Null shows as empty; any other value shows as a whole number, so 12 becomes "12".
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    };
    Edit1->setText(texto("CODIGO"));
    Edit2->setText(linha.value("NOME").toString());
    Edit3->setText(texto("GRUPO"));
    Edit4->setText(PtBr::FormatFloat(u"0.00", Decimal::FromVariant(linha.value("VALOR"))));
    // The list shows the group on show, so that a choice made for another row is not taken for this one.
    DBLookupComboBox1->setCurrentIndex(linha.value("GRUPO").isNull() ? -1 : DBLookupComboBox1->findData(linha.value("GRUPO").toLongLong()));
    escolhido_ = false;
}

void TFormComplemento::DBGrid1Click()
{
    MostraLinha();
    fotoClick();
}

void TFormComplemento::fotoClick() { MostraImagem(Image3, Edit1, QStringLiteral("CP")); }

void TFormComplemento::DBLookupComboBox1Exit()
{
    // Passing through the list without choosing leaves the typed group alone.
    if (!escolhido_ || Recebe.isNull())
        return;
    Edit3->setText(QString::number(Recebe.toLongLong()));
    escolhido_ = false;
}

void TFormComplemento::SpeedButton1Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    // The list is emptied with "Categoria": it kept showing the previous row's group
    // while the new complement was saved with none.
    DBLookupComboBox1->setCurrentIndex(-1);
    Recebe = QVariant();
    escolhido_ = false;
    // The new row is placed after the last row in the grid before the code is proposed.
    if (DBGrid1->Linhas() > 0)
        DBGrid1->setCurrentCell(DBGrid1->Linhas() - 1, 0);
    try {
        // If reading the next code fails, the code field stays empty, so "Confirme" writes
        // nothing.
        Edit1->setText(Formata(ProximoCodigo(Tabela()), 6));
    } catch (const SqlError&) {
    }
    fotoClick();
    Edit1->setFocus();
}

void TFormComplemento::BitBtn1Click()
{
    // The code is read before an empty or invalid one is replaced by "0", so such a code still
    // counts as 0 below.
    const auto codigo = CodigoDe(Edit1->text());
    if (!codigo)
        Edit1->setText(QStringLiteral("0"));
    if (!CodigoDe(Edit3->text()))
        Edit3->setText(QStringLiteral("0"));
    // An empty price is 0; anything else that is no number is refused naming the field.
    if (Edit4->text().trimmed().isEmpty())
        Edit4->setText(QStringLiteral("0"));
    if (!LeCampo(Edit4))
        return;
    // Code 0 is no complement: nothing is written.
    if (codigo.value_or(0) == 0)
        return;
    // The grid is reopened and moved to the code whatever the result. Only a successful save
    // refreshes the fields; after a refused save the typed values stay.
    const bool gravou = GravaPorCodigo(
        Tabela(), *codigo,
        {{QStringLiteral("NOME"), Edit2->text()}, {QStringLiteral("GRUPO"), Edit3->text()}, {QStringLiteral("VALOR"), Edit4->text()}},
        mostrada_);
    AbreGrade();
    DBGrid1->Posiciona(QStringLiteral("CODIGO"), QString::number(*codigo));
    if (gravou)
        MostraLinha();
}

void TFormComplemento::SpeedButton3Click()
{
    // The row whose code the window shows, not whichever row the grid was left on.
    if (!ExcluiDoCodigo(DBGrid1, Tabela(), Edit1->text()))
        return;
    AbreGrade();
    Edit1->setFocus();
    MostraLinha();
    fotoClick();
}

void TFormComplemento::SpeedButton7Click() { close(); }

// The picture is stored under the code in Edit1 with the same "CP" prefix that fotoClick reads.
void TFormComplemento::BitBtn2Click() { AlteraImagem(this, Image3, Edit1, QStringLiteral("CP")); }
