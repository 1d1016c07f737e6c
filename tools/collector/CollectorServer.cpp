/*
 * Takes batches of events over HTTP, keeps them in an SQLite file and serves them back as JSON,
 * along with a configuration document. Create() opens the database, prepares the insert, registers
 * the routes and binds the port, so the object it returns only needs Start(), which listens on its
 * own thread, or Run(), which listens on the caller's. Posted batches go through StoreBatch() as
 * one transaction each. Requests share one connection and one insert statement, so after Create()
 * the database is used only under dbMutex_.
 */
#include "tools/collector/CollectorServer.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <httplib.h>
#include <sqlite3.h>

using nlohmann::json;

std::unique_ptr<CollectorServer> CollectorServer::Create(const Options& options, std::string& error) {
    std::unique_ptr<CollectorServer> c(new CollectorServer());
    c->options_ = options;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(options.database.string().c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Handed to db_ before the result is checked, because SQLite usually returns a handle even
    // when opening fails, and that one has to be closed too.
    c->db_.reset(raw);
    if (rc != SQLITE_OK) {
        error = options.database.string() + ": cannot open";
        return nullptr;
    }
    sqlite3_busy_timeout(raw, 2000);
    // The order matters: the insert can only be prepared once its table exists. The primary key on
    // install and seq, together with OR IGNORE, turns a resent event into a no-op.
    if (engine::SqlExec(raw, "PRAGMA journal_mode=WAL") != SQLITE_OK ||
        engine::SqlExec(raw, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        engine::SqlExec(
            raw, "CREATE TABLE IF NOT EXISTS events(install TEXT NOT NULL, seq INTEGER NOT NULL, "
                 "name TEXT, body TEXT NOT NULL, received INTEGER NOT NULL, PRIMARY KEY(install, seq))") !=
            SQLITE_OK ||
        c->insert_.Prepare(raw,
                           "INSERT OR IGNORE INTO events(install, seq, name, body, received) "
                           "VALUES(?, ?, ?, ?, CAST(strftime('%s','now') AS INTEGER))",
                           true) != SQLITE_OK) {
        error = options.database.string() + ": " + sqlite3_errmsg(raw);
        return nullptr;
    }
    c->server_ = std::make_unique<httplib::Server>();
    c->server_->set_payload_max_length(options.maxBatchBytes);
    c->Routes();
    // Port 0 asks the system for a free port, and port_ then holds the one it gave. Either way of
    // binding leaves -1 on failure, so one check serves both.
    if (options.port == 0) {
        c->port_ = c->server_->bind_to_any_port(options.host);
    } else {
        c->port_ = c->server_->bind_to_port(options.host, options.port) ? options.port : -1;
    }
    if (c->port_ <= 0) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
        return nullptr;
    }
    return c;
}

// Joins the thread before the members go; destroying a std::thread that is still joinable would
// end the program.
CollectorServer::~CollectorServer() {
    Stop();
}

void CollectorServer::Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Answers only once it runs; give it up to five seconds to get there.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Blocks the caller until the server is stopped.
void CollectorServer::Run() {
    server_->listen_after_bind();
}

// Also runs from the destructor when Create() gives up early, so server_ may still be null. The
// thread is joinable only after Start().
void CollectorServer::Stop() {
    if (server_)
        server_->stop();
    if (thread_.joinable())
        thread_.join();
}

void CollectorServer::Routes() {
    server_->Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
        json answer;
        res.status = StoreBatch(req.body, answer);
        res.set_content(answer.dump(), "application/json");
    });
    server_->Get("/v1/config", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(ConfigDocument(), "application/json");
    });
    server_->Get("/v1/events", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(Stored().dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
    });
}

int CollectorServer::StoreBatch(const std::string& body, json& answer) {
    const json batch = json::parse(body, nullptr, false);
    // With exceptions off, bad JSON comes back as discarded. The object test must precede value(),
    // which throws on other types; a missing key yields null and fails its type test.
    if (batch.is_discarded() || !batch.is_object() || !batch.value("install", json()).is_string() ||
        !batch.value("events", json()).is_array()) {
        answer = {{"error", "expected {\"install\": text, \"events\": [...]}"}};
        return 400;
    }
    const std::string install = batch["install"].get<std::string>();
    std::lock_guard lock(dbMutex_);
    sqlite3* db = db_.get();
    engine::SqlExec(db, "BEGIN");
    int stored = 0, repeated = 0;
    for (const auto& e : batch["events"]) {
        if (!e.is_object() || !e.value("seq", json()).is_number_integer() ||
            !e.value("event", json()).is_object()) {
            // One bad event undoes the whole batch: if the third of three is malformed, the first
            // two are not kept either.
            engine::SqlExec(db, "ROLLBACK");
            answer = {{"error", "every event needs an integer \"seq\" and an object \"event\""}};
            return 400;
        }
        const json& event = e["event"];
        const std::string text = event.dump(-1, ' ', false, json::error_handler_t::replace);
        const std::string name =
            event.value("name", json()).is_string() ? event["name"].get<std::string>() : "";
        insert_.BindText(1, install);
        insert_.BindInt64(2, e["seq"].get<long long>());
        if (name.empty())
            insert_.BindNull(3);
        else
            insert_.BindText(3, name);
        insert_.BindText(4, text);
        // A new row counts as one change and an ignored one as none. Sending seq 1 and 2, then 2
        // and 3, answers the second batch with stored 1, repeated 1.
        insert_.Run();
        (sqlite3_changes(db) > 0 ? stored : repeated) += 1;
    }
    if (engine::SqlExec(db, "COMMIT") != SQLITE_OK) {
        // Ends the transaction the failed commit may have left open, so the next batch can begin
        // its own.
        engine::SqlExec(db, "ROLLBACK");
        answer = {{"error", "the collector could not store the batch"}};
        return 503;
    }
    answer = {{"stored", stored}, {"repeated", repeated}};
    return 200;
}

json CollectorServer::Stored() {
    std::lock_guard lock(dbMutex_);
    engine::SqlStatement q;
    json events = json::array();
    if (q.Prepare(db_.get(), "SELECT install, seq, body FROM events ORDER BY install, seq LIMIT 100000") !=
        SQLITE_OK)
        return {{"events", events}};
    while (q.Step() == SQLITE_ROW)
        events.push_back({{"install", q.ColumnText(0)},
                          {"seq", q.ColumnInt64(1)},
                          {"event", json::parse(q.ColumnText(2), nullptr, false)}});
    return {{"events", events}};
}

// Counts the whole table, without the 100000 row limit of Stored().
long long CollectorServer::StoredEvents() {
    std::lock_guard lock(dbMutex_);
    int n = 0;
    engine::SqlQueryInt(db_.get(), "SELECT count(*) FROM events", n);
    return n;
}

std::string CollectorServer::ConfigDocument() const {
    if (options_.configDocument.empty())
        return "{}";
    // Read anew on each request, so an edited document is served without a restart. A file that
    // cannot be opened gives the same empty object as no file at all.
    std::ifstream in(options_.configDocument, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : "{}";
}
