// plush-promo-server: the reference promotion endpoint with its creatives.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "tools/promo_server/PromoServer.h"
#include "tools/support/WaitForStopSignal.h"

int main(int argc, char** argv) {
    // Options not given on the command line keep these defaults; clipFrames has no flag, so the
    // clip stays at 45 frames, 3 seconds at 15 a second.
    PromoServer::Options o;
    CLI::App app{"Serves the maker's other games to the cross-promotion panel.", "plush-promo-server"};
    app.add_option("--host", o.host, "Address to listen on (default 127.0.0.1: this machine only)");
    app.add_option("--port", o.port, "Port to listen on (default 8788; 0: any free port)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--version", o.version,
                   "Version of the creatives (raise it to make the game fetch them again)")
        ->check(CLI::Range(0, 1 << 30));
    // Returns from main here on a bad argument or --help.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    // The port is bound here, so an address already in use is reported before any thread starts.
    auto server = PromoServer::Create(o, error);
    if (!server) {
        std::fprintf(stderr, "plush-promo-server: %s\n", error.c_str());
        return 1;
    }
    server->Start();
    std::printf(
        "plush-promo-server: listening on %s (list: GET /cross_promotion, creatives: GET /creatives/...)\n",
        server->BaseUrl().c_str());
    // Piped stdout is buffered, so without the flush a launching script would not see the address
    // while the server runs.
    std::fflush(stdout);
    tools::WaitForStopSignal();
    server->Stop();
    return 0;
}
