/*
 * Records one debit or credit for a staff member and can print a receipt for it, and also supplies
 * the staff-code, date and member rows shared with the other staff windows. Leaving the code field
 * looks up the name and outstanding balance, or closes the window when the code is blank; the
 * search button fills the code from a picker dialog. Confirme normalizes the D/C field, hands the
 * typed texts to GravaVale and, on success, may print a receipt before clearing the entry fields
 * for the next booking.
 */
#include "finance/FormDebCreFunc.h"

#include "closing/Campos.h"
#include "finance/ContaFuncionario.h"
#include "finance/FormBuscaVend.h"
#include "finance/FormImpRec.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace CamposFuncionario {

void Codigo(QLineEdit* edit)
{
    // The class accepts characters whose code lies from 0 up to that of "9", so letters are
    // refused while typing; whether the text is a number is decided later by toLongLong.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x{0}-9]*")), edit));
}

void Data(QLineEdit* edit) { Cadastro::CampoMascara(edit, QStringLiteral("99/99/99;_")); }

void Membro(QWidget* janela, QFormLayout* form, QLineEdit*& codigo, QPushButton*& busca, QLineEdit*& nome,
            QLineEdit*& saldo)
{
    codigo = new QLineEdit(janela);
    Codigo(codigo);
    busca = new QPushButton(QStringLiteral("Pes&q Func"), janela);
    busca->setToolTip(QStringLiteral("Localizar Garçon / Cadastro"));
    busca->setFocusPolicy(Qt::NoFocus);  // leaving a blank code closes the window
    auto* linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addWidget(busca);
    form->addRow(QStringLiteral("Codigo do Funcionario"), linha);
    nome = new QLineEdit(janela);
    nome->setReadOnly(true);
    saldo = new QLineEdit(janela);
    saldo->setReadOnly(true);
    form->addRow(QStringLiteral("Nome do Funcionario"), nome);
    form->addRow(QStringLiteral("Saldo Devedor"), saldo);
}

bool SaiCodigo(QDialog* janela, QLineEdit* codigo, QLineEdit* nome, QLineEdit* saldo)
{
    // A blank or whitespace-only code is the way out of the window: the dialog is rejected and
    // false tells the caller.
    if (codigo->text().trimmed().isEmpty()) {
        janela->reject();
        return false;
    }
    bool ok = false;
    // A code that does not parse leaves ok false, which skips the lookup and ends in the same
    // notice as an unknown code.
    const qint64 c = codigo->text().trimmed().toLongLong(&ok);
    try {
        const auto achado = ok ? NomeFuncionario(*Logon, c) : std::nullopt;
        if (!achado) {
            Dialogs::Notice(kFuncionarioNaoLocalizado);
            // Focus goes back to the code, and the name and balance fields keep what they showed
            // before.
            codigo->setFocus();
            return true;
        }
        nome->setText(*achado);
        saldo->setText(TextoSaldoDevedor(SaldoFuncionario(*Logon, c)));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    return true;
}

}  // namespace CamposFuncionario

TFormDebCreFunc::TFormDebCreFunc(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Controle de débito de funcionário :."));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CamposFuncionario::Membro(this, form, Edit1, BitBtn2, Edit5, Edit6);
    MaskEdit1 = new QLineEdit(this);
    CamposFuncionario::Data(MaskEdit1);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(QStringLiteral("D"), this);
    Edit4->setMaxLength(1);
    // One letter, D or C in either case, or empty; textEdited below upper-cases it and Edit4Exit
    // turns anything other than "C" into "D".
    Edit4->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[DCdc]?")), Edit4));
    Label7 = new QLabel(QStringLiteral("Debito"), this);
    form->addRow(QStringLiteral("Data"), MaskEdit1);
    form->addRow(QStringLiteral("Histórico"), Edit2);
    form->addRow(QStringLiteral("Valor"), Edit3);
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(Edit4);
    linhaTipo->addWidget(Label7);
    form->addRow(QStringLiteral("Movimento (D/C)"), linhaTipo);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("Confirme"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn3}));

    EnterMoveFoco(Edit1, MaskEdit1);
    EnterMoveFoco(MaskEdit1, Edit2);
    EnterMoveFoco(Edit2, Edit3);
    EnterMoveFoco(Edit3, Edit4);
    EnterMoveFoco(Edit4, BitBtn1);
    Cadastro::CampoNumero(Edit3, QStringLiteral("Valor"), Cadastro::TipoNumero::Dinheiro);
    connect(Edit4, &QLineEdit::textEdited, this, [this](const QString& t) { Edit4->setText(t.toUpper()); });
    // The lookup runs when focus leaves the code field, so Enter from the code (EnterMoveFoco
    // above) triggers it too.
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    AoSair(Edit4, this, [this] { Edit4Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDebCreFunc::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDebCreFunc::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDebCreFunc::Edit1Exit() { CamposFuncionario::SaiCodigo(this, Edit1, Edit5, Edit6); }

void TFormDebCreFunc::Edit4Exit()
{
    // Covers empty and "D" alike: the field ends holding exactly "C" or "D", and the label follows
    // it.
    if (Edit4->text() != QLatin1String("C"))
        Edit4->setText(QStringLiteral("D"));
    Label7->setText(Edit4->text() == QLatin1String("C") ? QStringLiteral("Credito") : QStringLiteral("Debito"));
}

void TFormDebCreFunc::BitBtn1Click()
{
    // Called first because Confirme can be clicked without leaving the D/C field, so the booking
    // always carries a normalized "C" or "D".
    Edit4Exit();
    const Vale v{Edit1->text(), MaskEdit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
    const ResultadoVale r = GravaVale(*Logon, v);
    if (r.estado == ResultadoVale::Estado::Recusado) {
        Dialogs::Notice(r.mensagem);
        // Only a refusal flagged for correction keeps the typed fields and returns to the amount;
        // any other refusal falls through to the clearing below.
        if (r.corrigir) {
            Edit3->setFocus();
            return;
        }
    } else if (r.estado == ResultadoVale::Estado::Gravado &&
               Dialogs::Ask(QStringLiteral("Deseja Imprimir recibo?"), QStringLiteral("Confirme"), false)) {
        TFormImpRec rec;
        rec.Valor = r.valor;
        // The receipt's history is stripped of control characters, and its amount is the one
        // GravaVale returned, not the typed text.
        rec.Historico = ValoresDigitados::SemControles(v.historico);
        rec.Data = v.data;
        rec.Funcionario = Edit5->text();
        rec.Relatorio()->Visualiza(this);
    }
    // Edit4 is left out, so the last D/C choice carries over to the next entry.
    for (QLineEdit* e : {Edit1, MaskEdit1, Edit2, Edit3, Edit5, Edit6})
        e->clear();
    Edit1->setFocus();
}

void TFormDebCreFunc::BitBtn2Click()
{
    // Reset before the search so that, when the search sets nothing, a code from an earlier search
    // is not read back as this one's choice.
    CodigoEscolhido = QStringLiteral("0");
    TFormBuscaVend busca(this);
    Modal::Run(busca);
    bool ok = false;
    const qint64 c = CodigoEscolhido.trimmed().toLongLong(&ok);
    try {
        // The code is written only when it parses and the name lookup answers a value; otherwise
        // the field is cleared. On an SqlError the field keeps its text.
        Edit1->setText(ok && NomeFuncionario(*Logon, c) ? QString::number(c) : QString());
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    // Focus returns to the code field, so leaving it afterwards runs the name and balance lookup.
    Edit1->setFocus();
}
