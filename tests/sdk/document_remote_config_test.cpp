/*
 * Runs the document-backed remote configuration service against files and local HTTP servers, and
 * checks which values answer: the fetched document, the cache, or the caller's defaults. The
 * fixture builds a service whose listener keeps the latest response, then queues a fetch and waits
 * until the service is idle before reading it. Services made in one test share one cache file, so
 * tests write or remove that file beforehand to decide what a failed or offline fetch falls back
 * on.
 */
#include "sdk/remote_config/document_remote_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <optional>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_platform.h"

namespace {

namespace rc = sdk::remote_config;
using testing_support::LocalHttpServer;

// Holds one member of each kind GetJson treats differently: an object, a string that itself
// contains JSON, and a number.
const std::string kDocument =
    R"({"AdsMeta_Android": {"BannerAd": 1, "TestAds": true}, "AsText": "{\"a\": 1}", "Count": 3})";
// BannerAd is 0 here and 1 in kDocument, so a value read back shows which of the two was served.
const std::string kCachedDocument = R"({"AdsMeta_Android": {"BannerAd": 0}})";

// A document whose member "deep" holds `depth` objects inside one another.
std::string Nested(int depth) {
    std::string text = "{\"deep\":";
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    // One brace more than depth, for the outer object. Nested(1) gives {"deep":{"a":1}}, which is
    // two levels.
    text.append(depth + 1, '}');
    return text;
}

class DocumentRemoteConfigTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = temp.dataDir / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is handed out. Binary mode keeps the bytes as given, which the size and cache
        // comparisons rely on.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path CacheFile() const {
        return temp.dataDir / rc::DocumentRemoteConfig::kCacheFileName;
    }
    // Replaces the service of an earlier call but leaves the cache file alone, so the new service
    // starts with whatever cache is there. A test that needs a document check builds its service
    // itself, as there is no parameter for one.
    rc::DocumentRemoteConfig& Make(std::string source, bool offline = false,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        service = std::make_unique<rc::DocumentRemoteConfig>(
            rc::DocumentRemoteConfigOptions{.source = std::move(source),
                                            .cacheFile = CacheFile(),
                                            .offline = offline,
                                            .httpTimeout = timeout});
        // Runs on the service's thread, hence the lock around response.
        service->fetchCompleted.Add([this](const rc::ConfigResponse& r) {
            std::lock_guard lock(mutex);
            response = r;
        });
        return *service;
    }
    // Fetches and waits for the answer on the service's thread.
    rc::ConfigResponse Fetch() {
        // Needs a service from Make, whose listener fills in response. EXPECT is used because
        // ASSERT cannot return from a function with a result; value_or then gives an empty
        // response instead of throwing when no answer came.
        service->FetchConfigs({}, {}, nullptr);
        EXPECT_TRUE(service->WaitIdle(std::chrono::seconds(30)));
        std::lock_guard lock(mutex);
        EXPECT_TRUE(response.has_value());
        return response.value_or(rc::ConfigResponse{});
    }

    testing_support::TestPlatform temp;  // only for its temporary directory
    std::unique_ptr<rc::DocumentRemoteConfig> service;
    // Guards response, and in one test the list of origins, between the service's thread and the
    // test.
    std::mutex mutex;
    std::optional<rc::ConfigResponse> response;
};

TEST_F(DocumentRemoteConfigTest, AFetchedDocumentIsServedByKeyAndCached) {
    Make(Write("config.json", kDocument).string());
    const rc::ConfigResponse r = Fetch();
    EXPECT_EQ(r.requestOrigin, rc::ConfigOrigin::Remote);
    // Both sides are parsed, so whitespace and member order do not matter.
    EXPECT_EQ(nlohmann::json::parse(r.body), nlohmann::json::parse(kDocument));
    EXPECT_EQ(nlohmann::json::parse(service->GetJson("AdsMeta_Android", "{}")),
              nlohmann::json::parse(R"({"BannerAd": 1, "TestAds": true})"));
    EXPECT_EQ(service->GetJson("AsText", "{}"), "{\"a\": 1}");  // a string is JSON text itself
    EXPECT_EQ(service->GetJson("Count", "{}"), "3");
    EXPECT_EQ(service->GetJson("Missing", "{}"), "{}");
    // The cache must already be written when WaitIdle returns, as it is read here without further
    // waiting.
    const auto cached = engine::ReadWholeFile(CacheFile());
    ASSERT_TRUE(cached);
    EXPECT_EQ(nlohmann::json::parse(*cached), nlohmann::json::parse(kDocument));
}

TEST_F(DocumentRemoteConfigTest, OfflineTheCacheAnswersElseNoValues) {
    engine::LogCapture log;
    // The file does not exist and its name is unusual, so an attempt to read it would show up in
    // the log by name.
    Make((temp.dataDir / "never-read.json").string(), /*offline=*/true);
    EXPECT_FALSE(service->HasInternetConnection());
    EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Default);
    EXPECT_EQ(service->GetJson("AdsMeta_Android", "{}"), "{}");
    EXPECT_FALSE(log.Contains("never-read"));  // offline, the source is not tried

    Write(rc::DocumentRemoteConfig::kCacheFileName, kCachedDocument);
    // A second service, made with the cache in place, must answer from it where the first had only
    // defaults.
    Make("", /*offline=*/true);
    EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Cached);
    EXPECT_EQ(service->GetJson("AdsMeta_Android", "{}"), R"({"BannerAd":0})");
}

TEST_F(DocumentRemoteConfigTest, ASourceThatFailsLeavesTheCacheToAnswer) {
    LocalHttpServer garbage(LocalHttpServer::Mode::Garbage);
    LocalHttpServer hanging(LocalHttpServer::Mode::Hang);
    LocalHttpServer missing(LocalHttpServer::Mode::Answer, "not found", 404);
    LocalHttpServer notJson(LocalHttpServer::Mode::Answer, "<html>maintenance</html>");
    LocalHttpServer array(LocalHttpServer::Mode::Answer, "[1, 2, 3]");
    // About 120,000 bytes, well under the size limit, so it is the nesting that gets it refused.
    LocalHttpServer deep(LocalHttpServer::Mode::Answer, Nested(20000));
    // The padding alone is as long as the limit, and the 11 characters around it push the document
    // over: 1048587 bytes against 1048576.
    LocalHttpServer huge(
        LocalHttpServer::Mode::Answer,
        "{\"pad\": \"" + std::string(rc::DocumentRemoteConfig::kMaxDocumentBytes, 'x') + "\"}");
    struct Case {
        std::string source, why;
    };
    // Each source is paired with a piece of the log line that must explain its failure. The order
    // of the checks shows in huge.json: it is one byte too long and all spaces, so it is not valid
    // JSON either, yet the size is what must be reported.
    const Case cases[] = {
        {(temp.dataDir / "absent.json").string(), "cannot be read"},
        {[&] {
             // A plain blocking open of a pipe that nobody writes to would wait without end, so
             // this case also shows that the fetch still comes to an answer.
             const auto pipe = temp.dataDir / "pipe.json";
             ::mkfifo(pipe.c_str(), 0600);
             return pipe.string();
         }(),
         "cannot be read (is not a regular file)"},
        {temp.dataDir.string(), "cannot be read (is a directory)"},
        {Write("broken.json", "{\"AdsMeta_Android\": {").string(), "is not valid JSON"},
        {Write("list.json", "[]").string(), "is not a JSON object"},
        {Write("huge.json", std::string(rc::DocumentRemoteConfig::kMaxDocumentBytes + 1, ' '))
             .string(),
         "over the limit of 1048576"},
        {garbage.Url(), "could not be fetched"},
        {hanging.Url(), "could not be fetched (Operation timed out"},
        {missing.Url(), "could not be fetched (the server answered HTTP 404)"},
        {notJson.Url(), "is not valid JSON"},
        {array.Url(), "is not a JSON object"},
        {deep.Url(), "is nested deeper than 16 levels"},
        {Write("deep.json", Nested(100000)).string(), "is nested deeper than 16 levels"},
        {huge.Url(), "larger than 1048576 bytes"},
        {"http://127.0.0.1:1/config.json", "could not be fetched"},  // nothing listens there
    };
    Write(rc::DocumentRemoteConfig::kCacheFileName, kCachedDocument);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // A fresh capture for each case, so a message from the one before cannot satisfy the
        // checks.
        engine::LogCapture log;
        // The short time-out keeps the hanging server from holding the test for the default ten
        // seconds.
        Make(c.source, false, std::chrono::milliseconds(300));
        EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Cached);
        EXPECT_EQ(service->GetJson("AdsMeta_Android", "{}"), R"({"BannerAd":0})");
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_TRUE(log.Contains("the cached values stand in"));
    }
    // A fetch that times out is not tried again.
    EXPECT_EQ(hanging.Requests(), 1);
    EXPECT_EQ(engine::ReadWholeFile(CacheFile()),
              kCachedDocument);  // never overwritten by a failure

    // With the cache gone the same kind of failure has nothing to fall back on, so the origin
    // turns to Default and the log must say so instead of naming cached values.
    std::filesystem::remove(CacheFile());
    engine::LogCapture log;
    Make(garbage.Url());
    EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Default);
    EXPECT_TRUE(log.Contains("there is no cache, the game's own values stand in"));
    EXPECT_FALSE(log.Contains("the cached values stand in"));
}

TEST_F(DocumentRemoteConfigTest, ADocumentTheGameRefusesIsNotServedNorCached) {
    // A check returns an empty string to accept a document; any other text is the reason, worded
    // to follow the file's name in the log line.
    const rc::DocumentCheck check = [](const nlohmann::json& document) -> std::string {
        const auto it = document.find("AdsMeta_Android");
        if (it == document.end() || (*it)["BannerAd"].is_number()) return "";
        return "has a BannerAd that is not a number";
    };
    Write(rc::DocumentRemoteConfig::kCacheFileName, kCachedDocument);
    // Valid JSON of the right shape, but the number is in quotes, so nothing but the check can
    // refuse it.
    const auto refused = Write("typo.json", R"({"AdsMeta_Android": {"BannerAd": "1"}})");
    engine::LogCapture log;
    // Built without Make, so no listener fills in response. That is why the test calls
    // FetchConfigs itself and looks at the values, the cache file and the log.
    service = std::make_unique<rc::DocumentRemoteConfig>(rc::DocumentRemoteConfigOptions{
        .source = refused.string(), .cacheFile = CacheFile(), .check = check});
    service->FetchConfigs({}, {}, nullptr);
    ASSERT_TRUE(service->WaitIdle(std::chrono::seconds(30)));
    EXPECT_EQ(service->GetJson("AdsMeta_Android", "{}"), R"({"BannerAd":0})");
    EXPECT_EQ(engine::ReadWholeFile(CacheFile()), kCachedDocument);
    // One line names the file, the member and what stands in.
    EXPECT_TRUE(log.Contains("sdk: remote configuration " + refused.string() +
                             " has a BannerAd that is not a number; the cached values stand in"));
    EXPECT_EQ(rc::DocumentRemoteConfig::CheckDocumentFile(refused, check),
              "has a BannerAd that is not a number");
    // Without a check the same file passes, as only its form is looked at.
    EXPECT_EQ(rc::DocumentRemoteConfig::CheckDocumentFile(refused), "");
}

TEST_F(DocumentRemoteConfigTest, AFetchThatFailsInsideStillAnswersWithTheValuesAsTheyStand) {
    // A check that runs out of memory on the second fetch: the first fetch's values stay.
    int checks = 0;
    const auto source = Write("config.json", kDocument);
    service = std::make_unique<rc::DocumentRemoteConfig>(
        rc::DocumentRemoteConfigOptions{.source = source.string(),
                                        .cacheFile = CacheFile(),
                                        .check = [&checks](const nlohmann::json&) -> std::string {
                                            // The first fetch makes the counter 1 and is accepted;
                                            // the second makes it 2 and throws in the middle of
                                            // the fetch.
                                            if (++checks == 2) throw std::bad_alloc();
                                            return "";
                                        }});
    std::vector<std::optional<rc::ConfigOrigin>> answers;
    service->fetchCompleted.Add([&](const rc::ConfigResponse& r) {
        std::lock_guard lock(mutex);
        answers.push_back(r.requestOrigin);
    });
    engine::LogCapture log;
    // Atomic because the completions run on the service's thread.
    std::atomic<int> completions{0};
    for (int i = 0; i < 2; ++i) service->FetchConfigs({}, {}, [&](auto) { ++completions; });
    ASSERT_TRUE(service->WaitIdle(std::chrono::seconds(30)));
    EXPECT_EQ(completions, 2);
    std::lock_guard lock(mutex);
    EXPECT_EQ(answers.size(), 2u);
    // The failed fetch still reports Remote, since the values in place came from the first,
    // successful fetch.
    EXPECT_EQ(answers.back(), rc::ConfigOrigin::Remote);
    EXPECT_EQ(service->GetJson("Count", "{}"), "3");
    EXPECT_TRUE(
        log.Contains("sdk: the remote configuration fetch failed (std::bad_alloc); the "
                     "values as they stand are kept"));
}

TEST_F(DocumentRemoteConfigTest, ACacheThatIsALinkToItselfIsNamedAndOfflineStartsOnDefaults) {
    // Opening a link that points to itself fails with an error other than "not found", so it must
    // be reported rather than pass for a missing cache.
    std::filesystem::create_symlink(CacheFile(), CacheFile());
    engine::LogCapture log;
    Make("", /*offline=*/true);
    EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Default);
    // The text stops at the bracket because the reason after it comes from the system.
    EXPECT_TRUE(log.Contains("the remote configuration cache " + CacheFile().string() +
                             " cannot be read ("));
}

TEST_F(DocumentRemoteConfigTest, TheCacheIsCompactAndADeepCacheIsNotUsed) {
    // As deep as a document may be: accepted, and cached without indentation, whose size
    // grows with the square of the nesting.
    const std::string deepest = Nested(rc::DocumentRemoteConfig::kMaxDepth - 1);
    // Nested counts only the inner objects, so the limit less one plus the outer object lands
    // exactly on the limit: 15 + 1 = 16 levels.
    Make(Write("deepest.json", deepest).string());
    EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Remote);
    // Compared byte for byte: dump() without an argument writes no indentation, and one newline
    // ends the file.
    EXPECT_EQ(engine::ReadWholeFile(CacheFile()), nlohmann::json::parse(deepest).dump() + "\n");

    engine::LogCapture log;
    // Overwrites the good cache just written. Offline there is no other source, so refusing it
    // leaves the defaults.
    Write(rc::DocumentRemoteConfig::kCacheFileName, Nested(100000));
    Make("", /*offline=*/true);
    EXPECT_EQ(Fetch().requestOrigin, rc::ConfigOrigin::Default);
    EXPECT_TRUE(log.Contains("cache " + CacheFile().string() +
                             " is nested deeper than 16 levels; it is not used"));
}

TEST_F(DocumentRemoteConfigTest, AnHttpDocumentIsFetchedOffTheCallersThread) {
    LocalHttpServer server(LocalHttpServer::Mode::Answer, kDocument);
    Make(server.Url());
    const rc::ConfigResponse r = Fetch();
    EXPECT_EQ(r.requestOrigin, rc::ConfigOrigin::Remote);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(service->GetJson("Count", "{}"), "3");

    // A server that never answers does not hold up the caller: the answer comes later, from
    // the service's thread, once the time-out has passed.
    LocalHttpServer hanging(LocalHttpServer::Mode::Hang);
    Make(hanging.Url(), false, std::chrono::milliseconds(500));
    std::atomic<bool> answered{false};
    service->FetchConfigs({}, {}, [&](auto) { answered = true; });
    // The server holds its answer back, so the fetch cannot finish before the 500 ms time-out. A
    // completion seen this early would mean FetchConfigs had waited in the caller.
    EXPECT_FALSE(answered);
    EXPECT_TRUE(service->WaitIdle(std::chrono::seconds(30)));
    EXPECT_TRUE(answered);
}

TEST_F(DocumentRemoteConfigTest, StartingNeedsAnEnvironmentAndSignInSucceeds) {
    Make("");
    // Written by the callbacks without a lock, so they are read only after WaitIdle. An empty
    // value means that no error was passed.
    std::optional<rc::ServiceError> started, named;
    // An empty environment name is reported through the callback as an error, while the named one
    // below gives none.
    service->InitializeCore({""}, [&](auto e) { started = e; });
    service->InitializeCore({"production"}, [&](auto e) { named = e; });
    EXPECT_FALSE(service->IsSignedIn());
    // A null callback is accepted; the result shows through IsSignedIn once the service is idle.
    service->SignInAnonymously(nullptr);
    ASSERT_TRUE(service->WaitIdle(std::chrono::seconds(30)));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->message, "no environment name was given");
    EXPECT_FALSE(named);
    EXPECT_TRUE(service->IsSignedIn());
}

TEST_F(DocumentRemoteConfigTest, DocumentFilesAreCheckedUpFront) {
    // The check is static and needs no service. The default document has to keep passing it.
    EXPECT_EQ(
        rc::DocumentRemoteConfig::CheckDocumentFile(rc::DocumentRemoteConfig::DefaultDocument()),
        "");
    EXPECT_EQ(rc::DocumentRemoteConfig::CheckDocumentFile(Write("bad.json", "{")),
              "is not valid JSON");
    // Only part of the message is compared, because the rest gives the reason why the file could
    // not be read.
    EXPECT_NE(rc::DocumentRemoteConfig::CheckDocumentFile(temp.dataDir / "none.json")
                  .find("cannot be read"),
              std::string::npos);
}

}  // namespace
