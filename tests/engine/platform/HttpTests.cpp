/*
 * Drives the engine's HTTP service against a local test server and checks what a waiting routine
 * gets back. A test starts a request, hands it to a component whose routine suspends on it, then
 * runs frames until the routine has stored the response or a guard expires. Responses are looked
 * at only after that loop, and an ASSERT on the optional comes first because the loop can also end
 * empty-handed. Further tests cover redirects, lockstep, frames that run during a request and
 * shutdown with one still open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Http.h"
#include "engine/platform/RedirectSchemes.h"
#include "engine/scene/Engine.h"
#include "support/LocalHttpServer.h"

using namespace engine;
using testsupport::LocalHttpServer;

namespace {

class Fetcher : public ComponentOf<Fetcher> {
public:
    // Empty until the routine resumes, so it doubles as the signal that ends RunUntilReceived.
    std::optional<HttpResponse> received;
    void Fetch(std::shared_ptr<const HttpRequest> request) { StartRoutine(Await(std::move(request))); }

private:
    // Takes the pointer by value: the coroutine frame then owns a share of the request across the
    // suspension, after Fetch has returned.
    Routine Await(std::shared_ptr<const HttpRequest> request) {
        co_await WaitForResponse(request);
        received = request->Response();
    }
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetFixedDelta(1.0f / 60.0f); }
    // Steps frames until the routine has its response; a wall-clock guard keeps a broken
    // transport from hanging the suite.
    void RunUntilReceived() {
        // On expiry this merely returns with `received` still empty; the caller's ASSERT turns
        // that into a failure.
        auto start = std::chrono::steady_clock::now();
        while (!fetcher.received && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Must stay ahead of the two references below: members initialise in declaration order, and
    // both are obtained from the engine.
    Engine engine;
    Http& http = engine.GetService<Http>();
    Fetcher& fetcher = engine.GetScene().CreateObject("fetcher").AddComponent<Fetcher>();
};

struct Case {
    const char* name;
    LocalHttpServer::Reply reply;
    long status;
    const char* body;
    const char* error;  // expected part of the error text; empty for success
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HttpCaseTest : public HttpTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HttpCaseTest, DeliversStatusBodyAndErrorToTheAwaitingRoutine) {
    const Case& c = GetParam();
    HttpOptions options;
    // The withheld reply never comes, so that case lasts as long as the limit: half a second here
    // instead of ten.
    options.totalTimeout = c.reply.withhold ? 0.5f : 10.0f;  // short only where the time-out is the point
    options.maxBodyBytes = 1000;
    http.SetOptions(options);
    LocalHttpServer server(c.reply);
    fetcher.Fetch(http.Get(server.Url("/getconfig/pubvendors")));
    RunUntilReceived();
    ASSERT_TRUE(fetcher.received);
    EXPECT_EQ(fetcher.received->status, c.status);
    EXPECT_EQ(fetcher.received->body, c.body);
    // A status such as 404 counts as failure although a response arrived: Succeeded() is false,
    // yet status and body are still delivered. A time-out has status 0 and no body.
    if (*c.error) {
        EXPECT_FALSE(fetcher.received->Succeeded());
        EXPECT_NE(fetcher.received->error.find(c.error), std::string::npos) << fetcher.received->error;
    } else {
        EXPECT_TRUE(fetcher.received->Succeeded()) << fetcher.received->error;
    }
    // Exactly one request line, so a failed or timed-out request must not be retried behind the
    // caller's back.
    EXPECT_EQ(server.RequestLines(), (std::vector<std::string>{"GET /getconfig/pubvendors HTTP/1.1"}));
    EXPECT_EQ(http.PendingCount(), 0u);
}

// The limit is inclusive: with maxBodyBytes at 1000, this body passes whole, while one byte more
// yields an error and an empty body, not a truncated one. Both strings live at namespace scope
// because a Case keeps only a pointer to its expected body.
const std::string kAtTheLimit(1000, 'a');
const std::string kOverTheLimit(1001, 'b');

INSTANTIATE_TEST_SUITE_P(
    LocalServer, HttpCaseTest,
    ::testing::Values(
        Case{"Success", {200, "{\"is_request_in_eea_or_unknown\":false}"}, 200, "{\"is_request_in_eea_or_unknown\":false}", ""},
        Case{"BodyAtTheLimit", {200, kAtTheLimit}, 200, kAtTheLimit.c_str(), ""},
        Case{"HttpErrorStatusKeepsItsBody", {404, "no such page"}, 404, "no such page", "HTTP error 404"},
        Case{"ServerError", {500, ""}, 500, "", "HTTP error 500"},
        Case{"OversizedBody", {200, kOverTheLimit}, 200, "", "the response body exceeds the limit of 1000 bytes"},
        Case{"OversizedChunkedBody", {200, kOverTheLimit, true}, 200, "", "the response body exceeds the limit of 1000 bytes"},
        Case{"TimeOut", {200, "late", false, true}, 0, "", "timed out"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HttpTest, ARefusedConnectionIsAnErrorWithoutStatus) {
    fetcher.Fetch(http.Get(LocalHttpServer::RefusingUrl()));
    RunUntilReceived();
    ASSERT_TRUE(fetcher.received);
    EXPECT_EQ(fetcher.received->status, 0);
    EXPECT_TRUE(fetcher.received->body.empty());
    // Leaves out the first letter so that "Connect" and "connect" both match.
    EXPECT_NE(fetcher.received->error.find("onnect"), std::string::npos) << fetcher.received->error;
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    fetcher.Fetch(http.Get("file:///etc/hostname"));
    RunUntilReceived();
    ASSERT_TRUE(fetcher.received);
    EXPECT_FALSE(fetcher.received->Succeeded());
    EXPECT_TRUE(fetcher.received->body.empty());
    EXPECT_NE(fetcher.received->error.find("file"), std::string::npos) << fetcher.received->error;
}

TEST_F(HttpTest, ARedirectIsFollowed) {
    // Built before the redirecting server, whose reply needs this one's URL.
    LocalHttpServer target({200, "moved here"});
    LocalHttpServer server({302, "", false, false, target.Url("/new")});
    fetcher.Fetch(http.Get(server.Url("/old")));
    RunUntilReceived();
    ASSERT_TRUE(fetcher.received);
    EXPECT_TRUE(fetcher.received->Succeeded()) << fetcher.received->error;
    EXPECT_EQ(fetcher.received->body, "moved here");
    EXPECT_EQ(target.RequestLines(), (std::vector<std::string>{"GET /new HTTP/1.1"}));
}

// Only the leading scheme with its colon decides, in any letter case: "https:" later in the path
// does not count, nor does a bare "https" without the colon. An http start may move up to https,
// so it gets both.
TEST(HttpRedirects, ARequestThatStartsOnHttpsNeverGoesDownToHttp) {
    struct Case {
        const char* url;
        const char* schemes;
    };
    const std::vector<Case> cases = {
        {"https://consent.example/getconfig", "https"},
        {"HTTPS://consent.example/", "https"},
        {"Https://consent.example/", "https"},
        {"http://consent.example/", "http,https"},
        {"https:/consent.example/", "https"},  // the transfer reads this as https too
        {"http://consent.example/https:", "http,https"},
        {"https", "http,https"},
        {"", "http,https"},
    };
    for (const Case& c : cases) EXPECT_STREQ(RedirectSchemes(c.url), c.schemes) << c.url;
}

TEST_F(HttpTest, FramesRunOnWhileTheAnswerIsOutstanding) {
    LocalHttpServer server({200, "done", false, true});
    auto request = http.Get(server.Url("/slow"));
    fetcher.Fetch(request);
    // The server holds its answer until released: frames must keep coming meanwhile.
    auto start = std::chrono::steady_clock::now();
    while (server.RequestLines().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) engine.RunFrame();
    // Counting starts once the server has seen the request, so the 30 frames really run while it
    // is in flight.
    std::uint64_t before = engine.Time().frameCount;
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    EXPECT_EQ(engine.Time().frameCount, before + 30);
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(fetcher.received);
    server.Release();
    RunUntilReceived();
    ASSERT_TRUE(fetcher.received);
    EXPECT_EQ(fetcher.received->body, "done");
}

TEST_F(HttpTest, InLockstepASlowAnswerArrivesOnTheFrameAfterTheRequest) {
    LocalHttpServer server({200, "late", false, true});
    engine.SetLockstep(true);
    std::thread releaser([&server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        server.Release();
    });
    fetcher.Fetch(http.Get(server.Url("/slow")));
    engine.RunFrame();  // waits for the answer before the routine looks
    // Joined before the ASSERT, which returns from the test on failure; destroying a thread that
    // is still joinable would terminate the whole program.
    releaser.join();
    ASSERT_TRUE(fetcher.received);
    EXPECT_EQ(fetcher.received->body, "late");
}

TEST(HttpShutdownTest, DestroyingTheServiceCancelsARequestInFlight) {
    // Declared outside the block so that it outlives the engine: the request is still unanswered
    // when the service is destroyed.
    LocalHttpServer server({200, "never", false, true});
    {
        Engine engine;
        Http& http = engine.GetService<Http>();
        http.SetOptions({10, 600, 1000});  // left to itself this would wait ten minutes
        auto request = http.Get(server.Url("/"));
        while (server.RequestLines().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // must return soon: the suite's time-out would catch a hang
    SUCCEED();
}

}  // namespace
