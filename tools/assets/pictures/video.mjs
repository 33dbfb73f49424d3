// Encodes the welcome video with Debian's ffmpeg: H.264, no sound, one thread and
// bit-exact flags so two runs give the same bytes.
import { spawn } from 'node:child_process';
import { videoFrames, videoSize } from './scene.mjs';

export async function encodeVideo(outFile) {
  const { w, h, fps } = videoSize;
  const args = ['-hide_banner', '-loglevel', 'error', '-y', '-f', 'rawvideo', '-pix_fmt', 'rgba', '-s', `${w}x${h}`,
    '-r', String(fps), '-i', '-', '-an', '-c:v', 'libx264', '-preset', 'medium', '-crf', '24', '-pix_fmt', 'yuv420p',
    '-threads', '1', '-x264-params', 'threads=1:lookahead-threads=1', '-movflags', '+faststart',
    '-fflags', '+bitexact', '-flags:v', '+bitexact', '-map_metadata', '-1', outFile];
  const ff = spawn('ffmpeg', args, { stdio: ['pipe', 'ignore', 'pipe'] });
  let err = '';
  ff.stderr.on('data', (d) => { err += d; });
  const done = new Promise((ok, fail) => {
    ff.on('error', fail);
    ff.on('close', (code) => (code === 0 ? ok() : fail(new Error(`ffmpeg failed (${code}): ${err.trim()}`))));
  });
  for (const frame of videoFrames()) {
    if (!ff.stdin.write(frame)) await new Promise((ok) => ff.stdin.once('drain', ok));
  }
  ff.stdin.end();
  await done;
}
