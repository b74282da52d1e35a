/*
 * Runs at the first start on a database that has no users. It asks for the master's name and
 * password twice, along with the company data, and saves both in a single transaction. It adds the
 * confirmation field and a company group to the layout built by MontaCamposSenha, and chains Enter
 * from field to field until the last one confirms. Accepting the dialog lets the login go ahead;
 * rejecting it ends the start-up in the caller.
 */
#include "foundation/FormPrimeiroUsuario.h"

#include "foundation/CamposSenha.h"
#include "foundation/FormEmpresa.h"
#include "foundation/Logon.h"
#include "foundation/Usuarios.h"
#include "platform/Dialogs.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormPrimeiroUsuario::TFormPrimeiroUsuario(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Primeiro Usuário"));
    const CamposSenha c = MontaCamposSenha(
        this, QStringLiteral("Ombrix"),
        {QStringLiteral("Nenhum usuário cadastrado."),
         QStringLiteral("Informe o nome e a senha do usuário master")});
    EditNome = c.EditNome;
    EditSenha = c.EditSenha;
    // Ten characters, the same limit as the password field in the users window.
    EditSenha->setMaxLength(10);
    BitBtnSair = c.BitBtnSair;
    BitBtnConfirmar = c.BitBtnConfirmar;
    EditConfirma = new QLineEdit(this);
    EditConfirma->setEchoMode(QLineEdit::Password);
    EditConfirma->setMaxLength(10);
    // Relies on MontaCamposSenha having set a box layout whose last item is the button row; each
    // insert at count() - 1 lands just before that row.
    auto* lay = static_cast<QBoxLayout*>(layout());
    // Above the buttons.
    lay->insertWidget(lay->count() - 1, new QLabel(QStringLiteral("CONFIRME A SENHA"), this));
    lay->insertWidget(lay->count() - 1, EditConfirma);
    auto* grupo = new QGroupBox(QStringLiteral("Empresa (impressa nos cupons)"), this);
    auto* g = new QFormLayout(grupo);
    // No length cut: a text too long for its column is refused with a message.
    const std::pair<QLineEdit**, const char*> linhas[] = {{&EditEmpresa, "Empresa"}, {&EditEndereco, "Endereço"},
                                                          {&EditCidade, "Cidade"},   {&EditEstado, "Estado"},
                                                          {&EditCnpj, "CNPJ"}};
    // Each entry holds a pointer to a member, so the loop creates the edits and stores them in
    // their members at the same time.
    for (const auto& [edit, legenda] : linhas) {
        *edit = new QLineEdit(grupo);
        g->addRow(QString::fromUtf8(legenda), *edit);
    }
    ForcaMaiusculas(EditEstado);
    lay->insertWidget(lay->count() - 1, grupo);
    // Enter walks down the fields, then confirms.
    QList<QWidget*> ordem{EditNome, EditSenha, EditConfirma, EditEmpresa, EditEndereco, EditCidade, EditEstado, EditCnpj};
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    QWidget::setTabOrder(EditCnpj, BitBtnSair);
    // Starting at 1 skips EditNome, and stopping one short leaves EditCnpj to the confirming
    // handler below. For example, Enter in EditSenha (index 1) moves to EditConfirma (index 2).
    for (int i = 1; i + 1 < ordem.size(); ++i) {
        QWidget* proximo = ordem[i + 1];
        AoEnter(ordem[i], [proximo] { proximo->setFocus(); });
    }
    AoEnter(EditCnpj, [this] { BitBtnConfirmar->click(); });
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormPrimeiroUsuario::BitBtnConfirmarClick);
    connect(BitBtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPrimeiroUsuario::BitBtnConfirmarClick()
{
    // Blanks around the text and letter case are ignored, so " abc" and "ABC" count as the same
    // password.
    if (EditSenha->text().trimmed().toUpper() != EditConfirma->text().trimmed().toUpper()) {
        Dialogs::Notice(QStringLiteral("As senhas não conferem."));
        EditSenha->setFocus();
        return;
    }
    const IdentificacaoEmpresa empresa{EditEmpresa->text(), EditEndereco->text(), EditCidade->text(),
                                       EditEstado->text(), EditCnpj->text()};
    // The user and the company go in together, or neither does (each refuses what
    // it cannot store before writing it).
    QString erro;
    try {
        Transacao tr(*Logon);
        // Any error text stops the remaining steps, and the commit is skipped.
        erro = Usuarios::CriaPrimeiroMaster(*Logon, EditNome->text(), EditSenha->text());
        if (erro.isEmpty())
            erro = GravaIdentificacao(empresa);
        if (erro.isEmpty())
            tr.Commit();
    } catch (const SqlError& e) {
        // A database error is shown the same way as a refusal.
        erro = e.Text();
    }
    if (!erro.isEmpty()) {
        Dialogs::Notice(erro);
        // Someone else created the first user meanwhile: go on to the login.
        try {
            // If this check fails as well, the dialog stays open for another try.
            if (Usuarios::Existe(*Logon))
                accept();
        } catch (const SqlError&) {
        }
        return;
    }
    Dialogs::Notice(QStringLiteral("Usuário master cadastrado. Entre com ele no sistema."));
    accept();
}
