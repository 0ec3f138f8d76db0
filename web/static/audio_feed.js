'use strict';
// SDL's browser audio (SDL 2.26 with this emscripten) pulls its samples through a
// ScriptProcessorNode, which browsers have deprecated. Where AudioWorklet exists the page hands
// SDL a stand-in of the same shape: SDL still fills one buffer at a time on the main thread when
// asked, and the buffers play through an AudioWorkletNode that asks for the next ones ahead.
// Capture (a node with inputs) keeps the real thing.
(function () {
  const Context = window.AudioContext;
  if (!Context || typeof AudioWorkletNode !== 'function' || !('audioWorklet' in Context.prototype)) return;
  const processor = `
    class Feed extends AudioWorkletProcessor {
      constructor(options) {
        super();
        this.queue = [];
        this.offset = 0;
        this.port.onmessage = (e) => this.queue.push(e.data);
        this.port.postMessage(options.processorOptions.ahead);
      }
      process(inputs, outputs) {
        const out = outputs[0];
        const frames = out[0].length;
        let written = 0;
        while (written < frames && this.queue.length) {
          const chunk = this.queue[0];
          const n = Math.min(frames - written, chunk[0].length - this.offset);
          for (let c = 0; c < out.length; ++c)
            out[c].set(chunk[Math.min(c, chunk.length - 1)].subarray(this.offset, this.offset + n), written);
          written += n;
          this.offset += n;
          if (this.offset === chunk[0].length) {
            this.queue.shift();
            this.offset = 0;
            this.port.postMessage(1);
          }
        }
        for (let c = 0; c < out.length; ++c) out[c].fill(0, written);
        return true;
      }
    }
    registerProcessor('roadmorph-feed', Feed);`;
  const modules = new WeakMap();  // context -> its addModule promise
  function loaded(ctx) {
    if (!modules.has(ctx))
      modules.set(ctx, ctx.audioWorklet.addModule(URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }))));
    return modules.get(ctx);
  }
  const real = Context.prototype.createScriptProcessor;
  Context.prototype.createScriptProcessor = function (size, inputs, outputs) {
    if (inputs > 0 || !size) return real.call(this, size, inputs, outputs);
    const ctx = this;
    const feed = {
      onaudioprocess: null,
      buffersFed: 0,  // for tests: SDL's buffers handed to the worklet
      node: null,
      target: null,
      connect(target) {
        feed.target = target;
        loaded(ctx).then(start, (e) => console.warn('[warning] no sound: ' + e));
      },
      disconnect() {
        feed.target = null;
        if (!feed.node) return;
        feed.node.port.onmessage = null;
        feed.node.disconnect();
        feed.node = null;
      },
    };
    function pull(count) {  // SDL fills `count` buffers for the worklet
      for (let i = 0; i < count && feed.onaudioprocess && feed.node; ++i) {
        const channels = Array.from({ length: outputs }, () => new Float32Array(size));
        feed.onaudioprocess({ outputBuffer: { numberOfChannels: outputs, length: size, sampleRate: ctx.sampleRate,
                                              getChannelData: (c) => channels[c] } });
        feed.node.port.postMessage(channels, channels.map((a) => a.buffer));
        ++feed.buffersFed;
      }
    }
    function start() {
      if (!feed.target || feed.node) return;
      feed.node = new AudioWorkletNode(ctx, 'roadmorph-feed',
                                       { numberOfInputs: 0, outputChannelCount: [outputs], processorOptions: { ahead: 2 } });
      feed.node.port.onmessage = (e) => pull(e.data);
      feed.node.connect(feed.target);
    }
    return feed;
  };
})();
