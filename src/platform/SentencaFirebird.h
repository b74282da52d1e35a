#pragma once
#include <QString>
#include <QVariantList>
#include <ibase.h>
#include <vector>

// A select prepared straight on a connection's attachment (the driver's
// isc_db_handle*), past the driver, in a read-only transaction of its own: its
// parameters are sent as text (the server converts each to its declared type) and
// every column has its own output buffer. The readers that skip the driver's
// per-value work are built on it.
class SentencaFirebird {
public:
    enum class Transacao {
        // Sees every commit made before each run; Firebird starts it pre-committed,
        // so it may stay open without holding back garbage collection.
        Corrente,
        // One consistent view of the database for as long as it lives.
        Instantanea,
    };
    SentencaFirebird(void* dbHandle, const QString& sql, Transacao transacao);
    // Runs in a read-only transaction the caller began (Inicia) and ends.
    SentencaFirebird(void* dbHandle, const QString& sql, isc_tr_handle* emprestada);
    // Begins a read-only transaction of that kind on the attachment. False with error.
    static bool Inicia(void* dbHandle, Transacao transacao, isc_tr_handle* tr, QString* error);
    ~SentencaFirebird();
    SentencaFirebird(const SentencaFirebird&) = delete;
    SentencaFirebird& operator=(const SentencaFirebird&) = delete;

    // False (with error) when the statement could not be prepared.
    bool Valida(QString* error) const;
    // Puts the values (as text; null stays null) into the input area. False with
    // error when their number is not the statement's.
    bool Vincula(const QVariantList& valores, QString* error);
    // The input area for an execute (null when the statement has no parameter).
    XSQLDA* Entrada() const { return entrada_->sqld ? entrada_ : nullptr; }
    // The output area: one fetched row's values, columns in the order selected.
    XSQLDA* Saida() const { return saida_; }
    // Runs the statement for fetching. False with error on failure.
    bool Abre(QString* error);
    // The next row into the output area: true for a row, false at the end or on a
    // failure (then with error, and the cursor closed).
    bool Proxima(QString* error, bool* falhou);
    // Closes the cursor so that the statement can run again.
    void Fecha();

    isc_tr_handle* Tr() { return usada_; }
    isc_stmt_handle* Stmt() { return &stmt_; }

private:
    void Prepara(void* dbHandle, const QString& sql);

    isc_tr_handle tr_ = 0;  // its own transaction, when it began one
    isc_tr_handle* usada_ = &tr_;
    isc_stmt_handle stmt_ = 0;
    XSQLDA* entrada_ = nullptr;
    XSQLDA* saida_ = nullptr;
    std::vector<short> subtipos_, tamanhos_;
    std::vector<QByteArray> buffers_;
    std::vector<short> nulos_;
    QString erro_;
};
