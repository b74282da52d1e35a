#pragma once
#include "finance/CaixaLivro.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// ".: Controle de Caixa / C.Corrente :.": the cash book, one account at a time:
// its entries, the entry windows, the accounts and codes registers and the two
// cash-book reports.
class TFormBan : public QDialog {
    Q_OBJECT
public:
    explicit TFormBan(QWidget* parent = nullptr);

    QLabel* Label1;            // the account on show
    QTableWidget* DBGrid1;     // its entries (TabCaixa)
    QPushButton* BitBtn1;      // "&1-Inserir lançamento"
    QPushButton* BitBtn2;      // "&2-Alterar lançamento"
    QPushButton* BitBtn3;      // "&3-Excluir lançamento"
    QPushButton* BitBtn5;      // "&5-Contas"
    QPushButton* BitBtn9;      // "&9-Sair do Sistema"

    const std::optional<LivroCaixa::Conta>& Conta() const { return conta_; }
    QList<LivroCaixa::Lancamento> TabCaixa;
    // The entry on the grid's current row; none when the list is empty.
    std::optional<LivroCaixa::Lancamento> Atual() const;

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Contas();        // "&5-Contas" and "&3-Cadastro Contas"
    void Empresa();       // "&1-Cadastro da Empresa"
    void Codigos();       // "&2-Cadastro Cod (Desp/Cred)"
    void Extrato();       // "&1-Extrato Conta Corrente"
    void TotaisCodigos(); // "&2-Relatorio de Despesas/Creditos por Codigos"
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The guard of the entry buttons: false (and the message) without an account.
    bool TemConta();
    void MostraConta(std::optional<LivroCaixa::Conta> conta);
    void Recarrega();
    std::optional<LivroCaixa::Conta> conta_;
};
