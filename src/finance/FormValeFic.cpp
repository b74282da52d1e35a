/*
 * A dialog that takes a staff code and a period, reads that member's account entries, builds the
 * card for the period and previews it as a page report. The constructor lays out the member
 * fields, chains Enter from the code field to the start date, the end date and the print button,
 * and lets leaving the code field fill the name and balance. The search button puts a chosen code
 * into the code field. Printing checks the code and dates, then runs LeVales, MontaFicha and the
 * TFormValeFicQui report in turn, and keeps the built card in TabFicha.
 */
#include "finance/FormValeFic.h"
#include "finance/RelatorioBase.h"

#include "closing/Campos.h"
#include "finance/FormBuscaVend.h"
#include "finance/FormDebCreFunc.h"
#include "finance/FormValeFicQui.h"
#include "foundation/Cadastro.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormValeFic::TFormValeFic(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Ficha de acompanhamento de débito :."));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Membro creates Edit1, BitBtn2, Edit5 and Edit6, which the focus chain and connects below
    // use, so it has to run before them.
    CamposFuncionario::Membro(this, form, Edit1, BitBtn2, Edit5, Edit6);
    MaskEdit1 = new QLineEdit(this);
    CamposFuncionario::Data(MaskEdit1);
    MaskEdit2 = new QLineEdit(this);
    CamposFuncionario::Data(MaskEdit2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(MaskEdit2);
    form->addRow(QStringLiteral("Período"), periodo);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addLayout(Cadastro::Botoes({BitBtn1, BitBtn3}));
    EnterMoveFoco(Edit1, MaskEdit1);
    EnterMoveFoco(MaskEdit1, MaskEdit2);
    EnterMoveFoco(MaskEdit2, BitBtn1);
    AoSair(Edit1, this, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormValeFic::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormValeFic::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormValeFic::Edit1Exit() { CamposFuncionario::SaiCodigo(this, Edit1, Edit5, Edit6); }

void TFormValeFic::BitBtn1Click()
{
    bool ok = false;
    // Empty or non-digit text such as "12a" leaves ok false and nothing is read.
    const qint64 codigo = Edit1->text().trimmed().toLongLong(&ok);
    if (!ok) {
        Dialogs::Notice(kFuncionarioNaoLocalizado);
        return;
    }
    // The start date is required: an empty or unreadable one stops here and puts the cursor back
    // on it.
    const auto inicio = PtBr::ParseDate(MaskEdit1->text().trimmed());
    if (!inicio) {
        Dialogs::Notice(QStringLiteral("Erro em uma das datas"));
        MaskEdit1->setFocus();
        return;
    }
    // The end date bounds the card when one is given.
    const QDate fim = PtBr::ParseDate(MaskEdit2->text().trimmed()).value_or(QDate());
    // The range check runs only for a valid end date; when it refuses, nothing is read.
    if (fim.isValid() && !IntervaloDatas(*inicio, fim, MaskEdit2))
        return;
    try {
        // TabFicha is replaced only when both the read and the build succeed, so an SqlError
        // leaves the previous card in place.
        TabFicha = MontaFicha(LeVales(*Logon, codigo), *inicio, fim);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    // The report takes the card by value, so it gets its own copy of TabFicha.
    TFormValeFicQui rel(TabFicha);
    // The label uses the code as typed and the name as shown on screen, without reading them
    // again.
    rel.QRLabelFuncionario = Edit1->text().trimmed() + QStringLiteral(" - ") + Edit5->text();
    rel.Relatorio()->Visualiza(this);
}

void TFormValeFic::BitBtn2Click()
{
    // The code is reset before the search opens, so a search closed without a choice puts "0" in
    // the field instead of an older code.
    CodigoEscolhido = QStringLiteral("0");
    TFormBuscaVend busca(this);
    Modal::Run(busca);
    Edit1->setText(CodigoEscolhido);
    Edit1->setFocus();
}
