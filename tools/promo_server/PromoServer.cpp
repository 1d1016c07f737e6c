/*
 * Serves a fixed promotion list and its creatives over HTTP, all from memory. Create makes the
 * creatives, registers the routes and binds the port; Start then accepts requests on a separate
 * thread, and Stop ends that thread. The creatives are filled in before serving begins and only
 * read afterwards, so the handlers look them up without a lock, while the request counters are
 * atomic.
 */
#include "tools/promo_server/PromoServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tools/promo_server/PromoCreatives.h"

std::unique_ptr<PromoServer> PromoServer::Create(const Options& options, std::string& error) {
    std::unique_ptr<PromoServer> s(new PromoServer());
    s->options_ = options;
    std::string clip = PromoCreatives::Mp4(options.clipFrames, error);
    if (clip.empty())
        return nullptr;
    // Each key is the file name that ListDocument puts in a Creative URL, so the two must change
    // together.
    s->creatives_["toyblaster.png"] = {"image/png", PromoCreatives::Png()};
    s->creatives_["plushracer.jpg"] = {"image/jpeg", PromoCreatives::Jpeg()};
    s->creatives_["fluffydefense.mp4"] = {"video/mp4", std::move(clip)};
    s->server_ = std::make_unique<httplib::Server>();
    s->Routes();
    s->port_ = options.port == 0 ? s->server_->bind_to_any_port(options.host)
                                 : (s->server_->bind_to_port(options.host, options.port) ? options.port : -1);
    // A failed bind gives -1 on either path, so one test covers both; with port 0, port_ now holds
    // the port actually chosen.
    if (s->port_ <= 0) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
        return nullptr;
    }
    return s;
}

PromoServer::~PromoServer() {
    Stop();
}

std::string PromoServer::BaseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_) + "/";
}

std::string PromoServer::ListDocument() const {
    using nlohmann::json;
    const std::string base = BaseUrl() + "creatives/";
    auto game = [&](int id, const char* package, const char* name, const char* description, const char* file,
                    int type) {
        return json{{"Version", options_.version},
                    {"Id", id},
                    {"PackageName", package},
                    {"Name", name},
                    {"Description", description},
                    {"Platform", 0},
                    {"Url", std::string("https://store.vantorteam.invalid/app?id=") + package},
                    {"Creative", base + file},
                    {"Type", type}};
    };
    json doc = {
        {"PackageName", "com.vantorteam.plushsniper"},
        {"Name", "Plush Sniper"},
        {"Platform", 0},
        {"App",
         json::array(
             {game(1, "com.vantorteam.toyblaster", "Toy Blaster", "毛绒玩具大作战", "toyblaster.png", 0),
              game(2, "com.vantorteam.plushracer", "Plush Racer", "软软赛车，冲向终点", "plushracer.jpg", 0),
              game(3, "com.vantorteam.fluffydefense", "Fluffy Defense", "守护你的毛绒城堡",
                   "fluffydefense.mp4", 2)})}};
    // dump() throws on invalid UTF-8, so the Chinese descriptions must reach it as UTF-8.
    return doc.dump();
}

void PromoServer::Routes() {
    server_->Get("/cross_promotion", [this](const httplib::Request&, httplib::Response& res) {
        ++listRequests;
        res.set_content(ListDocument(), "application/json");
    });
    // Group 1 is the whole file name, extension included. Only lower-case letters may precede the
    // dot, so a creative named with digits or capitals would never reach this handler.
    server_->Get(R"(/creatives/([a-z]+\.(png|jpg|mp4)))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     ++creativeRequests;
                     auto it = creatives_.find(req.matches[1]);
                     if (it == creatives_.end()) {
                         res.status = 404;
                         return;
                     }
                     res.set_content(it->second.second, it->second.first);
                 });
}

void PromoServer::Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Returns only once the server is running, so a caller may connect straight away.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PromoServer::Stop() {
    // server_ is still null when Create gives up on an empty clip and the destructor runs.
    if (server_)
        server_->stop();
    // stop() makes the listening call return, so it must precede the join. The joinable test
    // allows a second Stop, as when the destructor follows an explicit one.
    if (thread_.joinable())
        thread_.join();
}
