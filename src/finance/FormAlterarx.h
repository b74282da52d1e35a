#pragma once
#include "finance/CaixaLivroCampos.h"

// ".: Alteração de Lançamento :.": rewrites one entry, found by its ID.
class TFormAlterarx : public TFormLancamentoBase {
    Q_OBJECT
public:
    TFormAlterarx(const LivroCaixa::Lancamento& lancamento, QWidget* parent = nullptr);

    qint64 Id() const { return id_; }

public slots:
    void BitBtn1Click() override;

private:
    qint64 id_;
};
