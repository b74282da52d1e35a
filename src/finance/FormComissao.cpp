/*
 * Builds the waiter service-charge dialog and the helpers it shares with the other waiter report
 * window: a row of first and last period fields with picker buttons, a staff list, and the reading
 * of both into a Selecao. The constructor lays out the widgets and ends by filling the staff list.
 * Imprimir then calls Seleciona, loads that waiter's rows for the range into Linhas, and shows
 * them either as a page report or as 40-column text, following the radio choice.
 */
#include "finance/FormComissao.h"
#include "finance/FormVerCaixa.h"
#include "finance/RelatorioBase.h"

#include "closing/Campos.h"
#include "finance/FormcomissaoQui.h"
#include "foundation/Cadastro.h"
#include "foundation/FormVisao.h"
#include "foundation/Janelas.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace CamposComissao {

void LinhaPeriodos(QWidget* janela, QVBoxLayout* lay, const QString& rotulo, QLineEdit*& de, QLineEdit*& ate,
                   QToolButton*& pickerDe, QToolButton*& pickerAte)
{
    lay->addWidget(new QLabel(QStringLiteral("Relatorio Comissão"), janela));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(rotulo, janela));
    // One loop over pointer pairs builds both fields; comparing the edit pointer with &ate puts
    // the "a" label between them, so the row reads label, first field, picker, "a", last field,
    // picker.
    for (auto [edit, picker] : {std::pair{&de, &pickerDe}, std::pair{&ate, &pickerAte}}) {
        if (edit == &ate)
            linha->addWidget(new QLabel(QStringLiteral("a"), janela));
        *edit = new QLineEdit(QStringLiteral("0"), janela);
        SoDigitos(*edit);
        *picker = new QToolButton(janela);
        (*picker)->setText(QStringLiteral("..."));
        // Copied into a local so the lambda holds the widget itself rather than the loop's
        // pointer-to-pointer, which goes out of scope when the loop ends.
        QLineEdit* campo = *edit;
        QObject::connect(*picker, &QToolButton::clicked, janela, [campo, janela] { EscolheCaixa(campo, janela); });
        linha->addWidget(*edit);
        linha->addWidget(*picker);
    }
    lay->addLayout(linha);
}

void Funcionarios(QListWidget* lista)
{
    lista->clear();
    try {
        lista->addItems(ListaFuncionarios(*Logon));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    if (lista->count() > 0)
        lista->setCurrentRow(0);
}

std::optional<Selecao> Seleciona(QListWidget* lista, QLineEdit* de, QLineEdit* ate)
{
    // No current item and an unreadable staff line both give no code and end in the same notice.
    const auto codigo = lista->currentItem() ? CodigoDaLinha(lista->currentItem()->text()) : std::nullopt;
    if (!codigo) {
        Dialogs::Notice(kSelecioneFuncionario);
        return std::nullopt;
    }
    // Used only for the printed text: an empty field shows as "0", matching the period 0 it is
    // read as below.
    auto numero = [](const QLineEdit* e) { return e->text().isEmpty() ? QStringLiteral("0") : e->text(); };
    // A period that is no number was read as 0; a range the other way round found nothing.
    // An empty field still counts as period 0.
    auto caixa = [](QLineEdit* e) { return e->text().isEmpty() ? std::optional<qint64>(0) : CaixaDoCampo(e); };
    std::optional<qint64> caixas[2];
    // Short-circuit order: the first field is read before the last, and the range is checked only
    // when both are numbers; the last field is passed so the range check can point at it. Example:
    // first empty and last "12" give de 0, ate 12 and periodo "Caixa do periodo de:0 a 12".
    if (!(caixas[0] = caixa(de)) || !(caixas[1] = caixa(ate)) || !IntervaloCaixas(*caixas[0], *caixas[1], ate))
        return std::nullopt;
    Selecao s;
    s.garcom = *codigo;
    s.de = int(*caixas[0]);
    s.ate = int(*caixas[1]);
    s.funcionario = lista->currentItem()->text();
    s.periodo = QStringLiteral("Caixa do periodo de:") + numero(de) + QStringLiteral(" a ") + numero(ate);
    return s;
}

}  // namespace CamposComissao

TFormComissao::TFormComissao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Relatorio de taxa de serviço"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Cadastro::Titulo(QStringLiteral("Relatório taxa de Servico"), this));
    CamposComissao::LinhaPeriodos(this, lay, QStringLiteral("Caixa de Numero"), Edit1, Edit2, SpeedButton1,
                                  SpeedButton2);
    lay->addWidget(new QLabel(QStringLiteral("Garçon"), this));
    ListBox1 = new QListWidget(this);
    lay->addWidget(ListBox1, 1);
    RadioGroup1 = new Cadastro::RadioGroup(
        QStringLiteral("| Tipo do Relatório |"),
        {QStringLiteral("40 Colunas Matricial"), QStringLiteral("80 Colunas Jato de Tinta")}, 2, this);
    // Index 0, the 40-column text, is the default.
    RadioGroup1->SetItemIndex(0);
    lay->addWidget(RadioGroup1);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn1->setToolTip(CamposComissao::kDicaImprimir);
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn2}));
    EnterMoveFoco(Edit1, Edit2);
    EnterMoveFoco(Edit2, BitBtn1);
    EnterMoveFoco(ListBox1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormComissao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, once ListBox1 exists, since filling the list needs the widget.
    FormCreate();
}

void TFormComissao::FormCreate() { CamposComissao::Funcionarios(ListBox1); }

void TFormComissao::BitBtn1Click()
{
    const auto s = CamposComissao::Seleciona(ListBox1, Edit1, Edit2);
    if (!s)
        return;
    try {
        // Linhas is replaced only when the query succeeds; on an SqlError the previous rows stay
        // and nothing is shown.
        Linhas = ServicoGarcom(*Logon, s->de, s->ate, s->garcom);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // Only item 1 gives the 80-column page; every other index falls through to the 40-column text
    // view.
    if (RadioGroup1->ItemIndex() == 1) {
        TFormcomissaoQui rel(Linhas);
        rel.QRLabelPeriodo = s->periodo;
        rel.QRLabelGarcon = s->funcionario;
        rel.Relatorio()->Visualiza(this);
        return;
    }
    Visualiza(TextoServico(Linhas, s->funcionario), this);
}
