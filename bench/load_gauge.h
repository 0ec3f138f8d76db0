#pragma once
// A fixed drawing workload that tells how loaded the machine is while a rendering benchmark runs:
// layers of full-window quads filled by a trivial shader, drawn to completion. The same pixels
// every time, so its time moves with load only; drawn between the measured frames, its median
// against its quiet time is the slowdown that load puts on the frames around it.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_times.h"
#include "engine/render/shader_program.h"

namespace bench {

inline const char* kGaugeVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";
inline const char* kGaugeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform float uLayer;
out vec4 fragColor;
void main() { fragColor = vec4(vUv, fract(uLayer * 0.37), 1.0); }
)";

class LoadGauge {
public:
    /// Milliseconds the gauge takes on this machine when nothing else runs, at 1280x720 with
    /// llvmpipe on 2 threads. Never seen quiet: at load 11-16 its median read 7.3-7.7 ms while the
    /// bare loop ran 1.6-2x slower than its quiet figures, and its quickest sample 4.25 ms; the
    /// higher end is taken, so the adjustment errs towards a miss.
    static constexpr double kQuietMs = 4.5;

    /// Builds the gauge's shader and quad; needs a current GL context.
    LoadGauge(int width, int height) : width_(width), height_(height) {
        std::string error;
        program_ = rm::buildProgram(kGaugeVertex, kGaugeFragment, "", error);
        if (!program_) {
            std::fprintf(stderr, "gauge shader: %s\n", error.c_str());
            std::exit(1);
        }
        layer_ = glGetUniformLocation(program_, "uLayer");
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindVertexArray(0);
    }
    ~LoadGauge() {
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }
    LoadGauge(const LoadGauge&) = delete;
    LoadGauge& operator=(const LoadGauge&) = delete;

    /// Draws the gauge into the bound target and keeps its time.
    void sample() {
        auto t0 = std::chrono::steady_clock::now();
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        for (int i = 0; i < kLayers; ++i) {
            glUniform1f(layer_, static_cast<float>(i));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glBindVertexArray(0);
        glFinish();
        ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    /// The median of the samples so far, in milliseconds (0 for none).
    double medianMs() const { return summarise(ms_).medianMs; }
    /// The quickest sample so far, in milliseconds (0 for none).
    double leastMs() const { return ms_.empty() ? 0 : *std::min_element(ms_.begin(), ms_.end()); }
    /// Forgets the samples, for a new run of frames.
    void clear() { ms_.clear(); }

private:
    static constexpr int kLayers = 2;
    int width_, height_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint layer_ = -1;
    std::vector<double> ms_;
};

}  // namespace bench
