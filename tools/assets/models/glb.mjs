// Writes one built mesh as a glTF binary: one mesh, one textured material, and for
// characters a skin over a bone hierarchy.
import { Document, NodeIO } from '@gltf-transform/core';
import { paintAtlas, atlasLayout, swatchRect } from '../paint/atlas.mjs';

const io = new NodeIO();

/** Texture coordinates: each part's own 0..1 uvs squeezed into its paint's swatch. */
function atlasUvs(b, grid) {
  // stored as normalised 16-bit numbers: a quarter of a texel is plenty inside a swatch
  const uv = new Uint16Array(b.uv.length);
  for (let v = 0; v < b.swatch.length; v++) {
    const [u0, v0, u1, v1] = swatchRect(b.swatch[v], grid);
    const u = Math.min(1, Math.max(0, b.uv[v * 2])), w = Math.min(1, Math.max(0, b.uv[v * 2 + 1]));
    uv[v * 2] = Math.round((u0 + (u1 - u0) * u) * 65535);
    uv[v * 2 + 1] = Math.round((v0 + (v1 - v0) * w) * 65535);
  }
  return uv;
}

/**
 * @param b a normalised Builder
 * @param opts {name, look, skeleton?: [{name, parent, at}], roughness}
 */
export async function writeGlb(b, { name, look, skeleton = null }) {
  const doc = new Document();
  doc.getRoot().getAsset().generator = 'pellax-vudi asset generator';
  const buffer = doc.createBuffer();
  const acc = (type, array) => doc.createAccessor().setType(type).setArray(array).setBuffer(buffer);

  const { grid } = atlasLayout(b.paints.length, look);
  const canvas = paintAtlas(b.paints, look, `${look}/${name}`);
  const image = look === 'village' ? canvas.toBuffer('image/jpeg', 82) : canvas.toBuffer('image/png');
  const texture = doc.createTexture(`${name}-paint`).setImage(new Uint8Array(image))
    .setMimeType(look === 'village' ? 'image/jpeg' : 'image/png');
  const material = doc.createMaterial(`${name}-${look}`)
    .setBaseColorTexture(texture).setRoughnessFactor(look === 'village' ? 0.9 : 0.82).setMetallicFactor(0);

  const count = b.pos.length / 3;
  const indices = count > 65535 ? new Uint32Array(b.idx) : new Uint16Array(b.idx);
  const prim = doc.createPrimitive()
    .setAttribute('POSITION', acc('VEC3', new Float32Array(b.pos)))
    .setAttribute('NORMAL', acc('VEC3', new Float32Array(b.nrm)))
    .setAttribute('TEXCOORD_0', acc('VEC2', atlasUvs(b, grid)).setNormalized(true))
    .setIndices(acc('SCALAR', indices))
    .setMaterial(material);
  const mesh = doc.createMesh(name).addPrimitive(prim);
  const scene = doc.createScene(name);
  const meshNode = doc.createNode(name).setMesh(mesh);

  if (skeleton) {
    const joints = new Uint8Array(count * 4), weights = new Float32Array(count * 4);
    for (let v = 0; v < count; v++) { joints[v * 4] = b.bones[v]; weights[v * 4] = 1; }
    prim.setAttribute('JOINTS_0', acc('VEC4', joints)).setAttribute('WEIGHTS_0', acc('VEC4', weights));
    const nodes = skeleton.map((j) => doc.createNode(j.name));
    const world = skeleton.map((j) => j.at);
    skeleton.forEach((j, i) => {
      const p = j.parent >= 0 ? world[j.parent] : [0, 0, 0];
      nodes[i].setTranslation([j.at[0] - p[0], j.at[1] - p[1], j.at[2] - p[2]]);
      if (j.parent >= 0) nodes[j.parent].addChild(nodes[i]);
    });
    const ibm = new Float32Array(16 * skeleton.length);
    skeleton.forEach((j, i) => {
      ibm.set([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -j.at[0], -j.at[1], -j.at[2], 1], i * 16);
    });
    const skin = doc.createSkin(`${name}-skin`).setSkeleton(nodes[0]).setInverseBindMatrices(acc('MAT4', ibm));
    nodes.forEach((n) => skin.addJoint(n));
    meshNode.setSkin(skin);
    const root = doc.createNode(`${name}-root`).addChild(nodes[0]).addChild(meshNode);
    scene.addChild(root);
  } else {
    scene.addChild(meshNode);
  }
  doc.getRoot().setDefaultScene(scene);
  return io.writeBinary(doc);
}
