#pragma once
#include "finance/CaixaLivroCampos.h"

// ".: Incluir Lançamento :.": new entries into the account ContaAtual, one after
// another; date and type stay for the next entry.
class TFormEntradax : public TFormLancamentoBase {
    Q_OBJECT
public:
    explicit TFormEntradax(QWidget* parent = nullptr);

public slots:
    void FormCreate();
    void BitBtn1Click() override;
};
