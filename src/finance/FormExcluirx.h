#pragma once
#include "finance/CaixaLivroCampos.h"

// ".: Exclusão de Lançamento :.": shows one entry and deletes it, by its ID, after the question.
class TFormExcluirx : public TFormLancamentoBase {
    Q_OBJECT
public:
    TFormExcluirx(const LivroCaixa::Lancamento& lancamento, QWidget* parent = nullptr);

public slots:
    void BitBtn1Click() override;

private:
    qint64 id_;
};
