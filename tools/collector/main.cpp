// plush-collector: the reference analytics collector and remote configuration server.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "tools/collector/CollectorServer.h"
#include "tools/support/WaitForStopSignal.h"

// Options the user leaves out keep their defaults; the server is created, served from its own
// thread, and this thread then blocks until a stop signal.
int main(int argc, char** argv) {
    CollectorServer::Options o;
    o.database = "collector.db";
    std::string database, config;
    CLI::App app{"Stores the game's analytics events and serves its remote values.", "plush-collector"};
    app.add_option("--host", o.host, "Address to listen on (default 127.0.0.1: this machine only)");
    app.add_option("--port", o.port, "Port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--db", database, "SQLite file the events go to (default collector.db)");
    app.add_option("--config", config, "JSON document served as the remote values");
    // The macro returns from main itself on --help or a bad option, so no database is opened in
    // those cases.
    CLI11_PARSE(app, argc, argv);
    if (!database.empty())
        o.database = database;
    if (!config.empty())
        o.configDocument = config;

    std::string error;
    auto server = CollectorServer::Create(o, error);
    if (!server) {
        std::fprintf(stderr, "plush-collector: %s\n", error.c_str());
        return 1;
    }
    server->Start();
    // The port is asked of the server, since with --port 0 o.port still says 0.
    std::printf("plush-collector: listening on http://%s:%d (events: POST /v1/events, remote values: GET "
                "/v1/config)\n",
                o.host.c_str(), server->port());
    // Output to a pipe is buffered, so without the flush a waiting parent process could miss this
    // line.
    std::fflush(stdout);
    tools::WaitForStopSignal();
    server->Stop();
    std::printf("plush-collector: stopped with %lld events stored\n", server->StoredEvents());
    return 0;
}
