#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A select run again and again (a search as the user types). QIBASE prepares a
// statement afresh and starts and commits a transaction for every run, and a
// statement it keeps would never see newer commits. This one is prepared once on
// the connection's attachment and runs in its own read-only read-committed
// transaction, which Firebird starts pre-committed: it sees every commit made
// before each run and holds back no garbage collection while it stays open.
class LeituraCorrente {
public:
    // dbHandle: the driver's isc_db_handle* of an open connection.
    LeituraCorrente(void* dbHandle, const QString& sql);
    ~LeituraCorrente();
    LeituraCorrente(const LeituraCorrente&) = delete;
    LeituraCorrente& operator=(const LeituraCorrente&) = delete;

    // False (with error) when the statement could not be prepared.
    bool Valida(QString* error = nullptr) const;
    // Runs with the values as text (converted by the server to each parameter's
    // type; null values stay null) and answers at most `limite` rows: text as
    // QString, scaled numbers as exact decimal text, integers as qint64, dates and
    // times as QDate/QDateTime/QTime. False with error on failure.
    bool Executa(const QVariantList& valores, int limite, QList<QVariantList>* linhas, QString* error);

private:
    struct Dados;
    Dados* d_;
};
