// OpenGL ES 3.0 drawing of the render list and the UI draw list (through libepoxy).
#include "engine/backends/gl/GlRenderer.h"

#include "engine/backends/gl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/PngFile.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// Drawn instanced: each instance brings its placement, the placement of its normals and its
// colour.
const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec3 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Lit per pixel: the interpolated normal makes curved surfaces (and balls) shade smoothly, a
// sky-like ambient keeps faces turned down darker, and a Blinn-Phong highlight shows gloss.
const char* kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec3 vColor;
uniform float uAmbient;
uniform float uDiffuse;
uniform float uSpecular;
uniform float uShininess;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
uniform float uAmbientFromAbove;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    if (uUnlit) {
        fragColor = vec4(vColor, 1.0);
        return;
    }
    // Meshes are drawn from both sides; the back of a face is lit as its own face.
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 toLight = -uLightDirection;
    float lambert = max(dot(n, toLight), 0.0);
    float sky = mix(1.0, 0.5 + 0.5 * n.y, uAmbientFromAbove);
    vec3 light = uAmbientColor * (uAmbient * sky) + uLightColor * (uDiffuse * lambert);
    vec3 colour = vColor * light;
    if (uSpecular > 0.0 && lambert > 0.0) {
        vec3 halfway = normalize(toLight + normalize(uCameraPosition - vWorld));
        colour += uLightColor * (uSpecular * pow(max(dot(n, halfway), 0.0), uShininess));
    }
    fragColor = vec4(min(colour, vec3(1.0)), 1.0);
}
)";

// The camera's background: one colour, darkened towards the bottom and the corners by
// uShade, with a little noise so that the slow gradient shows no bands in 8-bit colour.
const char* kBackgroundVertexShader = R"(#version 300 es
void main() {
    // One triangle that covers the viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uv runs 0 to 1 across the pass's viewport, and dark grows with the distance from a bright point
// at (0.5, 0.75). At that point dark is 0.45 x 0.25 = 0.11; at the lower left corner it is 0.45 +
// 0.9 x 0.985, clamped to 1. With uShade 0.5 the colour is scaled by 1.3 at dark 0 and by 0.5 at
// dark 1. The noise stays within half an 8-bit step either way.
const char* kBackgroundFragmentShader = R"(#version 300 es
precision highp float;
uniform vec3 uColor;
uniform float uShade;
uniform vec4 uViewport;
out vec4 fragColor;
void main() {
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    vec2 fromLight = (uv - vec2(0.5, 0.75)) * vec2(1.3, 1.0);
    float dark = clamp(0.45 * (1.0 - uv.y) + 0.9 * dot(fromLight, fromLight), 0.0, 1.0);
    vec3 colour = uColor * mix(1.0 + 0.6 * uShade, 1.0 - uShade, dark);
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    fragColor = vec4(colour + noise * uShade / 255.0, 1.0);
}
)";

// Positions are window pixels with the origin at the bottom left. In an 800 x 600 window (0, 0)
// maps to (-1, -1) and (400, 300) to the centre (0, 0).
const char* kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour leaves here without being multiplied by its alpha, which is why DrawUi blends with
// GL_SRC_ALPHA.
const char* kUiFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uTextured;
out vec4 fragColor;
void main() {
    fragColor = uTextured ? vColor * texture(uTexture, vUv) : vColor;
}
)";

// Returns 0 after logging the driver's message when the source does not compile; otherwise the
// caller owns the shader and has to delete it.
GLuint CompileShader(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so that the message is a terminated string even if the driver writes
        // nothing; a longer message is cut to fit.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages before looking at either result, so one run logs the errors of both.
// Returns 0 on any failure, with nothing left allocated.
GLuint LinkProgram(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, name);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            Log::Error(std::string("Renderer: shader ") + name + " does not link: " + log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL only marks an attached shader for deletion and frees it with its program, so a linked
    // program keeps working and later needs just glDeleteProgram.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

// Upload describes this layout to GL with offsetof, each field as three floats at locations 0 and
// 1; a change of the fields has to be matched there.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

/// What the GPU draws of a mesh: vertices and the triangles over them. A mesh with a normal per
/// vertex (a smooth surface) is sent as it is; a flat one as separate vertices per triangle,
/// each with its face's normal. Degenerate and out-of-range triangles are left out: they cover
/// nothing.
void GpuGeometry(const Mesh& mesh, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    const auto& normals = mesh.Normals();
    // A mesh without normals, or with a count that does not match its vertices, takes the flat
    // path. Nothing is shared there, so the indices simply count up: two triangles give six
    // vertices and the indices 0 to 5.
    if (normals.size() != v.size()) {
        std::vector<Vector3> positions, faceNormals;
        AppendTriangleVertices(mesh, Matrix4::Identity(), positions, faceNormals);
        for (size_t i = 0; i < positions.size(); ++i) {
            vertices.push_back({positions[i], faceNormals[i]});
            indices.push_back(static_cast<std::uint32_t>(i));
        }
        return;
    }
    // The mesh's own indices are reused below, so vertices must be empty on entry for them to
    // point at the right entries.
    for (size_t i = 0; i < v.size(); ++i) vertices.push_back({v[i], normals[i]});
    // Writing the bound as i + 2 < size skips an incomplete last triangle and also holds for an
    // empty list, where size - 2 would wrap around.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-11 square units. It reads v through the indices and so has to follow the range check.
        if (Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).SqrLength() < 1e-20f) continue;
        indices.insert(indices.end(), {t[i], t[i + 1], t[i + 2]});
    }
    // A vertex without a normal of its own shades as its first triangle's face.
    for (size_t i = 0; i < indices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) {
            // The reference writes into the shared vertex, so the first kept triangle using it
            // sets the normal and later ones find it filled and skip it. Only kept triangles are
            // walked, so their indices are in range.
            MeshVertex& vertex = vertices[indices[i + k]];
            if (vertex.normal.SqrLength() > 1e-12f) continue;
            const Vector3 &a = v[indices[i]], &b = v[indices[i + 1]], &c = v[indices[i + 2]];
            vertex.normal = Vector3::Cross(b - a, c - a).Normalized();
        }
}

/// One instance as the mesh shader reads it.
struct GpuInstance {
    // The fields are 28 floats in a row, 112 bytes per instance, and feed the shader locations 2
    // to 5 (model), 6 to 8 (normals) and 9 (colour).
    float model[16];
    float normalMatrix[9];
    float color[3];
};

/// The inverse-transpose of the model matrix's upper 3x3 (column-major), which carries
/// normals through non-uniform scales.
void NormalMatrix(const Matrix4& model, float out[9]) {
    // Swapping row and column on reading is what transposes the inverse. For a scale of (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction (1,
    // -1, 0), which became (2, -1, 0). The result is not of unit length; the fragment shader
    // normalizes it.
    Matrix4 inverse = model.Inverse();
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = inverse.At(col, row);
}

}  // namespace

// Owns every GL object of the renderer, so the GL context has to be current whenever its methods
// run, the destructor included. The surface is only referenced and must outlive it.
struct GlRenderer::Impl {
    RenderSurface& window;
    GLuint meshProgram = 0, uiProgram = 0, backgroundProgram = 0;
    // Init fills these locations by position, so the order of the fields here must stay that of
    // its initialiser list; the same holds for background and ui.
    struct {
        GLint viewProjection, ambient, diffuse, specular, shininess, unlit, lightDirection, lightColor, ambientColor,
            ambientFromAbove, cameraPosition;
    } mesh{};
    GLuint instanceVbo = 0;                 // the instances of the batch being drawn
    std::vector<GpuInstance> instances;     // kept between frames for their room
    int drawCalls = 0;                      // in the frame being drawn
    struct {
        GLint color, shade, viewport;
    } background{};
    GLuint emptyVao = 0;  // the background triangle needs no vertex data, but GL ES wants a VAO bound

    /// The multisampled target the scene is drawn into, so edges are smooth wherever GL ES 3.0
    /// runs. GL ES resolves samples only into a buffer of the very same format, which the
    /// window's need not have: the samples go into a single-sampled RGBA8 buffer first, and
    /// that is copied (converting as needed) into the window's.
    struct {
        int wantedSamples = 0;
        int samples = 0;          // what the target has; 0: the scene draws straight to the window
        int width = 0, height = 0;
        GLuint framebuffer = 0, color = 0, depth = 0;
        GLuint resolvedFramebuffer = 0, resolvedColor = 0;
        bool failed = false;      // the driver refused: draw without multisampling from now on
    } target;
    struct {
        GLint screenSize, texture, textured;
    } ui{};

    struct GpuMesh {
        std::weak_ptr<const Mesh> source;  // expired: the mesh is gone and its buffers can go too
        std::uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    // Keyed by address, which a later mesh may get again after an earlier one died; Upload
    // therefore also checks that the entry's source is still alive before it trusts the version.
    std::unordered_map<const Mesh*, GpuMesh> meshes;

    struct GpuTexture {
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, GpuTexture> textures;
    GLuint uiVao = 0, uiVbo = 0;

    RenderList list;
    UiDrawList uiList;
    std::uint64_t frame = 0;
    bool reportedGlError = false;

    Impl(RenderSurface& w, int samples) : window(w) { target.wantedSamples = samples; }

    // Also runs when Init failed halfway, hence the checks for names that were never created.
    ~Impl() {
        ReleaseTarget();
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (backgroundProgram) glDeleteProgram(backgroundProgram);
        for (auto& [key, m] : meshes) Release(m);
        if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
        for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
        if (uiVbo) glDeleteBuffers(1, &uiVbo);
        if (uiVao) glDeleteVertexArrays(1, &uiVao);
        if (meshProgram) glDeleteProgram(meshProgram);
        if (uiProgram) glDeleteProgram(uiProgram);
    }

    // Zeroing the names makes a second call harmless and makes BindSceneTarget build anew. The
    // wanted sample count and the failed flag survive on purpose, since they outlast any one
    // target.
    void ReleaseTarget() {
        if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
        if (target.color) glDeleteRenderbuffers(1, &target.color);
        if (target.depth) glDeleteRenderbuffers(1, &target.depth);
        if (target.resolvedFramebuffer) glDeleteFramebuffers(1, &target.resolvedFramebuffer);
        if (target.resolvedColor) glDeleteRenderbuffers(1, &target.resolvedColor);
        target.framebuffer = target.color = target.depth = target.resolvedFramebuffer = target.resolvedColor = 0;
        target.samples = 0;
    }

    /// Binds the framebuffer the scene is drawn into, made anew when the window's size changed;
    /// the window's own (0) when multisampling is off or unavailable.
    void BindSceneTarget(int width, int height) {
        if (target.wantedSamples <= 0 || target.failed) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        // The storage of a renderbuffer has a fixed size, so a resized window needs new ones.
        if (!target.framebuffer || target.width != width || target.height != height) {
            ReleaseTarget();
            GLint maxSamples = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
            // A wish for 8 samples on a driver that offers 4 becomes 4. The variable is read back
            // further down, because a driver may allocate more samples than asked for.
            GLsizei samples = std::min<GLsizei>(target.wantedSamples, maxSamples);
            glGenFramebuffers(1, &target.framebuffer);
            glGenRenderbuffers(1, &target.color);
            glGenRenderbuffers(1, &target.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, target.color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            // Colour and depth need the same sample count, or the framebuffer is incomplete. The
            // resolved buffer gets no depth, as only colour is copied out of the scene.
            glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
            bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
            glGenFramebuffers(1, &target.resolvedFramebuffer);
            glGenRenderbuffers(1, &target.resolvedColor);
            glBindRenderbuffer(GL_RENDERBUFFER, target.resolvedColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, target.resolvedFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.resolvedColor);
            complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            // Reached with the resolved framebuffer bound, which ReleaseTarget deletes, so the
            // window's is bound explicitly before returning. Setting failed keeps later frames
            // from trying again and repeating the warning.
            if (samples < 1 || !complete) {
                Log::Warning("Renderer: no multisampled framebuffer here; drawing without anti-aliasing");
                target.failed = true;
                ReleaseTarget();
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                return;
            }
            target.samples = samples;
            target.width = width;
            target.height = height;
        }
        // Needed after a rebuild too, since that leaves the resolved framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    }

    /// Resolves the multisampled scene and copies it into the window's buffer, which the UI
    /// then draws on.
    void ResolveSceneTarget(int width, int height) {
        // Without a target the scene is already in the window's buffer.
        if (!target.framebuffer) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolvedFramebuffer);
        // A resolving blit needs equal rectangles on both sides. Blits also obey the scissor test,
        // so it must be off here, as Draw leaves it after each camera.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Sets both the read and the draw binding, so the UI draws into the window's buffer and
        // SaveScreenshot reads from it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    static void Release(const GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }

    // Has to succeed before anything is drawn. On false, the programs that did link are left for
    // the destructor.
    bool Init() {
        meshProgram = LinkProgram(kMeshVertexShader, kMeshFragmentShader, "mesh");
        uiProgram = LinkProgram(kUiVertexShader, kUiFragmentShader, "ui");
        backgroundProgram = LinkProgram(kBackgroundVertexShader, kBackgroundFragmentShader, "background");
        if (!meshProgram || !uiProgram || !backgroundProgram) return false;
        // A uniform the compiler removed gets location -1, which the glUniform calls ignore
        // without an error.
        auto at = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
        mesh = {at(meshProgram, "uViewProjection"), at(meshProgram, "uAmbient"),       at(meshProgram, "uDiffuse"),
                at(meshProgram, "uSpecular"),      at(meshProgram, "uShininess"),     at(meshProgram, "uUnlit"),
                at(meshProgram, "uLightDirection"), at(meshProgram, "uLightColor"),   at(meshProgram, "uAmbientColor"),
                at(meshProgram, "uAmbientFromAbove"), at(meshProgram, "uCameraPosition")};
        // The vertex array of every mesh records this buffer's name, so it has to exist before the
        // first Upload and keep its name; its contents may be replaced freely.
        glGenBuffers(1, &instanceVbo);
        background = {at(backgroundProgram, "uColor"), at(backgroundProgram, "uShade"), at(backgroundProgram, "uViewport")};
        glGenVertexArrays(1, &emptyVao);
        ui = {at(uiProgram, "uScreenSize"), at(uiProgram, "uTexture"), at(uiProgram, "uTextured")};

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        // Each glVertexAttribPointer call stores the currently bound uiVbo in the vertex array.
        // DrawUi can therefore refill that buffer for each batch without describing the layout
        // again.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);
        return true;
    }

    /// The GPU copy of `source`, uploaded again when the mesh changed. Its vertex array reads
    /// the instances from instanceVbo.
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& source) {
        // Inserts an empty entry for a new mesh. References into an unordered_map stay valid when
        // it grows, so the returned one holds until DropDeadMeshes erases the entry.
        GpuMesh& m = meshes[source.get()];
        if (m.vao && !m.source.expired() && m.version == source->Version()) return m;
        // The layout is set up once per entry; a changed mesh only gets new data in the same
        // buffers.
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            // Attribute pointers remember the buffer bound when they are set, so switching here
            // makes locations 2 to 9 read from the instances while 0 and 1 stay on the mesh's
            // vertices.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            auto instanceStride = static_cast<GLsizei>(sizeof(GpuInstance));
            auto instanceAttribute = [&](GLuint location, GLint size, size_t offset) {
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, instanceStride, reinterpret_cast<void*>(offset));
                // With divisor 1 the attribute advances once per instance instead of once per
                // vertex.
                glVertexAttribDivisor(location, 1);
            };
            // A mat4 input takes four consecutive locations, one per column: column 2 is location
            // 4 at byte 32. The mat3 follows the same way, its column 1 being location 7 at byte
            // 64 + 12 = 76.
            for (GLuint column = 0; column < 4; ++column) instanceAttribute(2 + column, 4, offsetof(GpuInstance, model) + column * 4 * sizeof(float));
            for (GLuint column = 0; column < 3; ++column)
                instanceAttribute(6 + column, 3, offsetof(GpuInstance, normalMatrix) + column * 3 * sizeof(float));
            instanceAttribute(9, 3, offsetof(GpuInstance, color));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);  // part of the vertex array's state
            glBindVertexArray(0);
        }
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        GpuGeometry(*source, vertices, indices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        // The element buffer binding belongs to the vertex array, so this one has to be bound for
        // the indices to land in m.ibo and not in the buffer of another vertex array.
        glBindVertexArray(m.vao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        m.source = source;
        m.version = source->Version();
        // Zero when no triangle was worth keeping; DrawMeshes then skips the mesh.
        m.indexCount = static_cast<GLsizei>(indices.size());
        return m;
    }

    /// Frees the buffers of meshes that no longer exist.
    void DropDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (!it->second.source.expired()) {
                ++it;
                continue;
            }
            Release(it->second);
            // erase returns the next entry, so the iterator advances by itself here and by ++ only
            // for entries that are kept.
            it = meshes.erase(it);
        }
    }

    // Uploads only when the texture is new or its version changed. The use is stamped before the
    // early return, as otherwise a texture that never changes would look unused to
    // DropUnusedTextures.
    GLuint TextureFor(const Texture& t) {
        GpuTexture& g = textures[&t];
        g.lastUsedFrame = frame;
        if (g.id && g.version == t.Version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // No mipmaps are uploaded, so the minifying filter must be one without them; with GL's
        // default the texture would be incomplete and sample as black.
        GLint filter = t.GetFilter() == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows bottom to top, as GL expects with v up.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.Pixels());
        g.version = t.Version();
        return g.id;
    }

    /// Textures not drawn for a while are freed; the UI uploads them again if it shows them.
    void DropUnusedTextures() {
        constexpr std::uint64_t kKeepFrames = 300;
        std::erase_if(textures, [&](auto& entry) {
            // lastUsedFrame is never ahead of frame, so the unsigned difference cannot wrap. A
            // texture last drawn in frame 10 is freed at the end of frame 310.
            if (frame - entry.second.lastUsedFrame < kKeepFrames) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    }

    void DrawMeshes(const CameraPass& pass) {
        glUseProgram(meshProgram);
        glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, pass.viewProjection.m);
        const SceneLighting& l = list.lighting;
        glUniform3f(mesh.lightDirection, l.direction.x, l.direction.y, l.direction.z);
        glUniform3f(mesh.lightColor, l.directional.r, l.directional.g, l.directional.b);
        glUniform3f(mesh.ambientColor, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform1f(mesh.ambientFromAbove, l.ambientFromAbove);
        glUniform3f(mesh.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
        for (const MeshBatch& batch : list.batches) {
            // Bit n of the mask lets the camera see layer n: a mask of 5 shows layers 0 and 2. The
            // & 31 keeps the shift within the 32 bits, so layer 33 would use bit 1.
            if (!(pass.cullingMask & (1u << (batch.layer & 31)))) continue;
            // With several cameras this is a plain lookup after the first pass that draws the
            // mesh.
            GpuMesh& m = Upload(batch.mesh);
            if (m.indexCount == 0) continue;
            instances.clear();
            for (const MeshInstance& instance : batch.instances) {
                GpuInstance& g = instances.emplace_back();
                std::copy(instance.model.m, instance.model.m + 16, g.model);
                NormalMatrix(instance.model, g.normalMatrix);
                g.color[0] = instance.color.r;
                g.color[1] = instance.color.g;
                g.color[2] = instance.color.b;
            }
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // Replacing the whole store, instead of writing into it, lets the driver hand out
            // fresh memory while the GPU still reads the previous batch from the old one.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)), instances.data(), GL_STREAM_DRAW);
            const Material& mat = *batch.material;
            glUniform1f(mesh.ambient, mat.ambient);
            glUniform1f(mesh.diffuse, mat.diffuse);
            glUniform1f(mesh.specular, mat.specular);
            glUniform1f(mesh.shininess, mat.shininess);
            glUniform1i(mesh.unlit, mat.unlit ? 1 : 0);
            // Our front faces wind clockwise on screen; a mirroring scale turns that around.
            glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
            glBindVertexArray(m.vao);
            // The index type has to match the std::uint32_t of GpuGeometry. The null pointer is an
            // offset of 0 into the element buffer held by the vertex array.
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
            ++drawCalls;
        }
        glBindVertexArray(0);
    }

    /// Fills the pass's viewport with its background (plain, or shaded when the camera asks).
    void DrawBackground(const CameraPass& pass) {
        if (pass.backgroundShade <= 0) {
            // glClear ignores the viewport; it is the scissor rectangle set by Draw that confines
            // both clears to this camera's part of the window.
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        }
        // Depth is cleared in the shaded case too, so that a camera drawn over an earlier one is
        // not hidden by that one's geometry.
        glClear(GL_DEPTH_BUFFER_BIT);
        // Turning the test off also stops depth writes, so the triangle leaves the cleared depth
        // alone. Draw turns the test on again before the meshes.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(backgroundProgram);
        glUniform3f(background.color, pass.background.r, pass.background.g, pass.background.b);
        // Capped at 1 because the shader scales by 1 - uShade where it is darkest, which would
        // turn negative beyond that.
        glUniform1f(background.shade, std::min(pass.backgroundShade, 1.0f));
        glUniform4f(background.viewport, pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
        glBindVertexArray(emptyVao);
        // The vertex numbers 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), whose
        // triangle contains the whole clip square.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
        glBindVertexArray(0);
    }

    void DrawUi(int width, int height) {
        UiLayer* layer = Engine::Instance().FindService<UiLayer>();
        if (!layer) return;
        layer->Build(uiList, width, height);
        if (uiList.batches.empty()) return;
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Colour blends over the scene; the window's alpha stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(uiProgram);
        glUniform2f(ui.screenSize, static_cast<float>(width), static_cast<float>(height));
        glUniform1i(ui.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        // The array buffer binding is not part of the vertex array, and the glBufferData calls in
        // the loop write to whatever is bound, so it is set separately.
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // With blending on and no depth test, the order of the batches decides what lies on top:
        // later ones cover earlier ones.
        for (const UiBatch& b : uiList.batches) {
            if (b.vertices.empty()) continue;
            if (b.clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(b.clipRect[0]), static_cast<GLint>(b.clipRect[1]),
                          static_cast<GLsizei>(b.clipRect[2]), static_cast<GLsizei>(b.clipRect[3]));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glUniform1i(ui.textured, b.texture ? 1 : 0);
            // The explicit bind is needed because TextureFor binds nothing when the GPU copy is up
            // to date.
            if (b.texture) glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(UiVertex)), b.vertices.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size()));
            ++drawCalls;
        }
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
        // Draw does not switch blending off itself, so it has to be off again here for the next
        // frame's scene.
        glDisable(GL_BLEND);
    }

    /// Draws the whole frame into the back buffer.
    void Draw() {
        // Counted up before any drawing, so that textures used in this frame are stamped with its
        // number.
        ++frame;
        drawCalls = 0;
        int width = window.PixelWidth(), height = window.PixelHeight();
        list.Collect(Engine::Instance().GetScene());

        BindSceneTarget(width, height);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        // Clears the whole window with the scissor off, so parts that no camera covers come out
        // black.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Culling stays off, yet the winding set in DrawMeshes still matters: it decides
        // gl_FrontFacing, by which the shader turns the normal.
        glDisable(GL_CULL_FACE);
        for (const CameraPass& pass : list.cameras) {
            auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
            auto w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
            // An empty viewport shows nothing, and GL rejects negative sizes with an error.
            if (w <= 0 || h <= 0) continue;
            glViewport(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
            DrawBackground(pass);
            glDisable(GL_SCISSOR_TEST);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            DrawMeshes(pass);
        }
        // The UI comes after the resolve and so goes straight into the window's buffer. The
        // cameras changed the viewport, which is why it is set back to the full window first.
        ResolveSceneTarget(width, height);
        glViewport(0, 0, width, height);
        DrawUi(width, height);

        DropDeadMeshes();
        DropUnusedTextures();
        if (reportedGlError || (frame - 1) % kGlErrorCheckInterval != 0) return;  // the first frame, then now and then
        // GL keeps an error until it is asked for, so the one found may stem from any call since
        // the last look. In the browser the looks fall on frames 1, 601, 1201 and so on.
        if (GLenum error = glGetError(); error != GL_NO_ERROR) {
            reportedGlError = true;  // once: a broken state would repeat it every frame
            Log::Error("Renderer: OpenGL error " + std::to_string(error));
        }
    }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because destroying the unique_ptr to it needs the full
// type.
GlRenderer::~GlRenderer() = default;

// Returns null when a shader program cannot be built; the reason is already logged by then.
std::unique_ptr<GlRenderer> GlRenderer::Create(RenderSurface& window, int samples) {
    auto impl = std::make_unique<Impl>(window, samples);
    if (!impl->Init()) return nullptr;
    // Builds the multisampled target ahead of the first frame so that the log line can give the
    // sample count really obtained, 0 if there is none.
    impl->BindSceneTarget(window.PixelWidth(), window.PixelHeight());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    samples = impl->target.samples;
    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " + std::to_string(window.PixelWidth()) + "x" +
              std::to_string(window.PixelHeight()) + " pixels, " + std::to_string(samples) + " samples per pixel");
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

// Counts the latest Draw, whether it came from Render or from SaveScreenshot.
int GlRenderer::LastFrameDrawCalls() const { return impl_->drawCalls; }

void GlRenderer::Render() {
    impl_->Draw();
    impl_->window.SwapBuffers();
}

bool GlRenderer::SaveScreenshot(const std::string& path) {
    // Draws a frame of its own and reads it without swapping, since the back buffer's contents are
    // undefined after a swap.
    impl_->Draw();
    PixelImage image;
    image.width = impl_->window.PixelWidth();
    image.height = impl_->window.PixelHeight();
    // Widened before multiplying: 32768 x 16384 pixels of 4 bytes are 2^31 bytes, one more than a
    // 32-bit int holds.
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows arrive bottom to top, as GL stores them.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // a picture of the window is opaque
    if (!WritePng(path, image)) return false;
    Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace engine
